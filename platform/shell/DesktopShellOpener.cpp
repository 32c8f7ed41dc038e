#include "platform/shell/DesktopShellOpener.h"

#include "platform/paths/PathMapper.h"

#include <QSocketNotifier>

#include <csignal>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Qt's desktop services are not used: they report only that xdg-open could be
// started, never that it then found no program for the address.

namespace kit {

namespace {

// What xdg-open gets: a file by its local path, bytes as on disk, any other
// address in its encoded form.
std::string argumentFor(const QUrl& url)
{
    if (url.isLocalFile())
        return fileNameBytes(url.toLocalFile().toStdString());
    return url.toEncoded().toStdString();
}

// Starts xdg-open with the argument in a session of its own, with the signals
// at their defaults and only the standard channels open; its process id, or
// -1 when it could not be started.
pid_t startOpener(std::string argument)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    std::string program = "xdg-open";
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t started = -1;
    if (posix_spawnp(&started, program.c_str(), &actions, &attributes, arguments, environ) != 0)
        started = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return started;
}

}

struct DesktopShellOpener::Run {
    pid_t process;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> onNoProgram;
};

DesktopShellOpener::DesktopShellOpener() = default;

DesktopShellOpener::~DesktopShellOpener()
{
    // The xdg-opens still running live on; their ends are no longer heard.
    for (auto& [pidFd, run] : runs_) {
        run->notifier.reset();
        ::close(pidFd);
    }
}

bool DesktopShellOpener::open(const QUrl& url, std::function<void()> onNoProgram)
{
    const pid_t started = startOpener(argumentFor(url));
    if (started < 0)
        return false;
    // A child not yet waited for keeps its id, so the descriptor is its own.
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, started, 0));
    if (pidFd < 0)
        return true;
    auto run = std::make_unique<Run>(Run{started, std::make_unique<QSocketNotifier>(pidFd, QSocketNotifier::Read),
                                         std::move(onNoProgram)});
    QObject::connect(run->notifier.get(), &QSocketNotifier::activated, run->notifier.get(),
                     [this, pidFd] { ended(pidFd); });
    runs_.emplace(pidFd, std::move(run));
    return true;
}

void DesktopShellOpener::ended(int pidFd)
{
    const auto found = runs_.find(pidFd);
    if (found == runs_.end())
        return;
    int status = 0;
    if (::waitpid(found->second->process, &status, WNOHANG) == 0)
        return;
    std::unique_ptr<Run> run = std::move(found->second);
    runs_.erase(found);
    // The notifier is emitting this call: it goes once control is back.
    run->notifier->setEnabled(false);
    run->notifier.release()->deleteLater();
    ::close(pidFd);
    // Last, since the box that it shows runs the event loop.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        run->onNoProgram();
}

}
