#include "platform/process/WatchedStart.h"

#include "platform/error/FileErrors.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kit {

namespace {

// What the watcher and the program tell the caller through the start pipe.
// Each report is one write below PIPE_BUF, so reports never mix.
struct Report {
    enum Kind : int { ProgramId, ForkFailed, FolderFailed, ExecFailed } kind;
    int value; // the program's id, or the failing call's errno
};

void report(int pipe, Report::Kind kind, int value)
{
    const Report message {kind, value};
    while (::write(pipe, &message, sizeof message) < 0 && errno == EINTR) {
    }
}

// From here on the child of a threaded program runs: only async-signal-safe
// calls, nothing allocated.
[[noreturn]] void runProgram(int pipe, const char* program, char* const* argv, const char* folder)
{
    if (folder && ::chdir(folder) != 0) {
        report(pipe, Report::FolderFailed, errno);
        ::_exit(127);
    }
    ::execve(program, argv, environ);
    report(pipe, Report::ExecFailed, errno);
    ::_exit(127);
}

// The watcher: a subreaper, so that every process the program starts, one
// that leaves the session or whose parent ends included, stays below it;
// they can only end or be reaped here. It ends when it has no child left.
[[noreturn]] void runWatcher(int pipe, const char* program, char* const* argv, const char* folder)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Only the standard channels and the start pipe stay open.
    ::close_range(3, static_cast<unsigned>(pipe) - 1, 0);
    ::close_range(static_cast<unsigned>(pipe) + 1, ~0U, 0);
    ::setsid();
    ::prctl(PR_SET_NAME, "kit-tool-watch", 0, 0, 0);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);

    const pid_t child = ::fork();
    if (child == 0)
        runProgram(pipe, program, argv, folder);
    if (child < 0) {
        report(pipe, Report::ForkFailed, errno);
        ::_exit(127);
    }
    report(pipe, Report::ProgramId, child);
    ::close(pipe);
    for (;;) {
        if (::waitpid(-1, nullptr, 0) < 0 && errno != EINTR)
            ::_exit(0);
    }
}

AppError startFailure(const Report& failure)
{
    if (failure.kind == Report::FolderFailed && (failure.value == ENOENT || failure.value == ENOTDIR))
        return pathNotFound();
    if (failure.kind == Report::ExecFailed && failure.value == ENOENT)
        return fileNotFound();
    return invalidCall();
}

}

WatchedProcess startWatched(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& workingFolder)
{
    std::vector<std::string> texts {program.string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const char* folder = workingFolder.empty() ? nullptr : workingFolder.c_str();

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw invalidCall();
    const pid_t watcher = ::fork();
    if (watcher == 0) {
        ::close(pipe[0]);
        runWatcher(pipe[1], program.c_str(), argv.data(), folder);
    }
    ::close(pipe[1]);
    if (watcher < 0) {
        ::close(pipe[0]);
        throw invalidCall();
    }

    // The pipe ends when the watcher has told the program's id and the
    // program has been replaced by its executable (or has failed).
    WatchedProcess started {0, watcher};
    std::optional<Report> failure;
    Report message {};
    for (;;) {
        const ssize_t got = ::read(pipe[0], &message, sizeof message);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != static_cast<ssize_t>(sizeof message))
            break;
        if (message.kind == Report::ProgramId)
            started.program = message.value;
        else
            failure = message;
    }
    ::close(pipe[0]);
    if (failure || started.program == 0) {
        // The watcher ends at once: its one child has ended or never was.
        while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
        }
        throw failure ? startFailure(*failure) : invalidCall();
    }
    return started;
}

}
