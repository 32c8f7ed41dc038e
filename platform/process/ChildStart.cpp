/*
 * Starts a child with posix_spawn, never a shell, giving it a new session, an empty signal mask
 * and every signal at its default. The file actions move an optional channel to descriptor 3 and
 * close every descriptor above the kept ones. Closing uses glibc's close-from action where
 * closeFromWorks finds what it needs, else one close action per descriptor open now. Attributes
 * and FileActions destroy their spawn objects on every path, the throw included.
 */
#include "platform/process/ChildStart.h"

#include <cerrno>
#include <csignal>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

extern char** environ;

namespace kit {

namespace {

constexpr int firstClosed = STDERR_FILENO + 1;

// glibc's close-from action closes through close_range (Linux 5.9), else by
// the list in /proc/self/fd. Where neither is there, the caller's open
// descriptors are closed one by one.
bool closeFromWorks()
{
    // Probed once per process. The range holds only the largest descriptor number, which no open
    // descriptor has, so the call tells only whether the kernel has close_range.
    static const bool works = [] {
        if (::syscall(SYS_close_range, ~0U, ~0U, 0) == 0)
            return true;
        DIR* listing = ::opendir("/proc/self/fd");
        if (listing)
            ::closedir(listing);
        return listing != nullptr;
    }();
    return works;
}

void closeOpenDescriptors(posix_spawn_file_actions_t& actions, int from)
{
    rlimit limit {};
    // The soft limit bounds the scan, capped at 1<<20; when it is unknown or unlimited, 1<<16 is
    // used. With a limit of 1024 and from 3, descriptors 3 to 1023 are checked.
    const int highest = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                            ? static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20))
                            : 1 << 16;
    for (int fd = from; fd < highest; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0)
            posix_spawn_file_actions_addclose(&actions, fd);
    }
}

struct Attributes {
    Attributes()
    {
        posix_spawnattr_init(&value);
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&value, &none);
        posix_spawnattr_setsigdefault(&value, &all);
        posix_spawnattr_setflags(&value, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~Attributes() { posix_spawnattr_destroy(&value); }
    posix_spawnattr_t value;
};

struct FileActions {
    FileActions() { posix_spawn_file_actions_init(&value); }
    ~FileActions() { posix_spawn_file_actions_destroy(&value); }
    posix_spawn_file_actions_t value;
};

}

pid_t startChild(const ChildStart& request)
{
    // posix_spawn takes non-const char pointers, so the arguments are copied into strings that
    // outlive the call, and argv gets its closing null entry.
    std::vector<std::string> texts = request.arguments;
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    Attributes attributes;
    FileActions actions;
    // Without a channel, 2 stays the highest kept descriptor and closing starts at 3. With one, 3
    // is kept and closing starts at 4, which also closes the channel's original descriptor.
    int keep = STDERR_FILENO;
    if (request.channel >= 0) {
        keep = firstClosed;
        // dup2 onto itself would keep close-on-exec set.
        if (request.channel == keep)
            posix_spawn_file_actions_adddup2(&actions.value, request.channel, keep + 1);
        // A channel that already is 3 goes to 4 first and comes back from there, and the later
        // closing removes 4.
        posix_spawn_file_actions_adddup2(&actions.value, request.channel == keep ? keep + 1 : request.channel, keep);
    }
    if (closeFromWorks())
        posix_spawn_file_actions_addclosefrom_np(&actions.value, keep + 1);
    else
        closeOpenDescriptors(actions.value, keep + 1);

    pid_t started = -1;
    const int failure = posix_spawn(&started, request.program.c_str(), &actions.value, &attributes.value, argv.data(),
                                    environ);
    // posix_spawn returns the error number rather than setting errno.
    if (failure != 0)
        throw std::system_error(failure, std::generic_category());
    return started;
}

}
