#include "platform/process/WatchedRun.h"

#include "platform/error/FileErrors.h"
#include "platform/process/ChildStart.h"
#include "platform/process/RunReport.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <system_error>

#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kit {

namespace {

AppError startFailure(const RunReport& failure)
{
    const bool missing = failure.value == ENOENT || failure.value == ENOTDIR;
    if (failure.kind == RunReport::FolderFailed && missing)
        return pathNotFound();
    if (failure.kind == RunReport::StartFailed && failure.value == ENOENT)
        return fileNotFound();
    return invalidCall();
}

// Waits for a child's end; its wait status.
int collect(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A descriptor that tells the end of a process that is not our child; -1 on
// a kernel without pidfd_open.
int openPidFd(pid_t process)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
}

}

WatchedRun::WatchedRun(const std::filesystem::path& watcher, const std::filesystem::path& program,
                       const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        throw invalidCall();
    std::vector<std::string> argv {watcher.string(), workingFolder.string(), program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    try {
        watcher_ = startChild({watcher.string(), argv, ends[1]});
    } catch (const std::system_error&) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw invalidCall();
    }
    ::close(ends[1]);
    channel_ = ends[0];

    RunReport first {};
    ssize_t got = 0;
    while ((got = ::recv(channel_, &first, sizeof first, 0)) < 0 && errno == EINTR) {
    }
    if (got != static_cast<ssize_t>(sizeof first) || first.kind != RunReport::Started) {
        ::close(channel_);
        collect(watcher_);
        throw got == static_cast<ssize_t>(sizeof first) ? startFailure(first) : invalidCall();
    }
    program_ = first.value;
    // The watcher collects nothing before this answer, so the id is still
    // the program's.
    programFd_ = openPidFd(program_);
    const char answer = 1;
    ::send(channel_, &answer, 1, MSG_NOSIGNAL);

    if (QCoreApplication::instance()) {
        notifier_ = std::make_unique<QSocketNotifier>(channel_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readReports(); });
    }
}

WatchedRun::~WatchedRun()
{
    // A run still going lives on; its watcher is then no longer heard.
    notifier_.reset();
    if (channel_ >= 0)
        ::close(channel_);
    closeProgramFd();
}

void WatchedRun::readReports()
{
    while (channel_ >= 0) {
        RunReport report {};
        const ssize_t got = ::recv(channel_, &report, sizeof report, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got != static_cast<ssize_t>(sizeof report)) {
            watcherGone();
            return;
        }
        if (report.kind == RunReport::ProgramEnded)
            programEnded(report.value);
    }
}

void WatchedRun::watcherGone()
{
    // The channel closes only as the watcher exits: collecting it is at hand.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    ::close(channel_);
    channel_ = -1;
    const int status = collect(watcher_);
    watcherGone_ = true;
    completed_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (completed_ && !programEnded_)
        programEnded(-1);
    if (completed_)
        closeProgramFd();
    // Killed before it told the program's end: that end is heard no more.
    tellProgramEnd(-1);
}

void WatchedRun::programEnded(int status)
{
    if (programEnded_)
        return;
    programEnded_ = true;
    tellProgramEnd(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

void WatchedRun::tellProgramEnd(int exitCode)
{
    if (told_)
        return;
    told_ = true;
    exitCode_ = exitCode;
    for (const auto& onEnd : std::exchange(onProgramEnd_, {}))
        onEnd(exitCode_);
}

void WatchedRun::closeProgramFd()
{
    if (programFd_ >= 0)
        ::close(programFd_);
    programFd_ = -1;
}

bool WatchedRun::programFdSaysEnded() const
{
    pollfd ended {programFd_, POLLIN, 0};
    return ::poll(&ended, 1, 0) > 0;
}

RunState WatchedRun::state()
{
    if (ended_)
        return RunState::Ended;
    readReports();
    if (completed_) {
        ended_ = true;
        return RunState::Ended;
    }
    if (!watcherGone_)
        return programEnded_ ? RunState::Leftovers : RunState::Running;

    // The watcher was killed: what is left of the run is followed without it,
    // the program by its pidfd, else by its process group, which it shares
    // with the processes it started unless they left it.
    if (!programEnded_ && programFd_ >= 0 && programFdSaysEnded())
        programEnded(-1);
    const bool groupLives = ::kill(-watcher_, 0) == 0 || errno == EPERM;
    if (!programEnded_ && (programFd_ >= 0 || groupLives))
        return RunState::Running;
    if (groupLives)
        return RunState::Leftovers;
    ended_ = true;
    closeProgramFd();
    return RunState::Ended;
}

void WatchedRun::whenProgramEnds(std::function<void(int exitCode)> onEnd)
{
    if (told_)
        onEnd(exitCode_);
    else
        onProgramEnd_.push_back(std::move(onEnd));
}

}
