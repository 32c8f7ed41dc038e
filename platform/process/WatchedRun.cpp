#include "platform/process/WatchedRun.h"

#include "platform/error/FileErrors.h"
#include "platform/process/ChildStart.h"
#include "platform/process/RunReport.h"
#include "platform/process/WatcherFailure.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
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

bool readable(int fd)
{
    pollfd ready {fd, POLLIN, 0};
    return ::poll(&ready, 1, 0) > 0;
}

// How often the program's end is looked for where no descriptor tells it.
constexpr std::chrono::seconds lookInterval {1};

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
        throw watcherUnusable(watcher);
    }
    ::close(ends[1]);
    channel_ = ends[0];

    RunReport first {};
    ssize_t got = 0;
    while ((got = ::recv(channel_, &first, sizeof first, 0)) < 0 && errno == EINTR) {
    }
    if (got != static_cast<ssize_t>(sizeof first) || first.kind != RunReport::Started) {
        ::close(channel_);
        const int status = collect(watcher_);
        if (got == static_cast<ssize_t>(sizeof first))
            throw startFailure(first);
        // Ended before it could say a word: the watcher itself could not run.
        throw WIFEXITED(status) ? watcherUnusable(watcher) : invalidCall();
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
        lookAgain_ = std::make_unique<QTimer>();
        lookAgain_->setInterval(lookInterval);
        QObject::connect(lookAgain_.get(), &QTimer::timeout, lookAgain_.get(), [this] { lookAtProgram(); });
        followProgramFd();
    }
}

WatchedRun::~WatchedRun()
{
    // A run still going lives on; its watcher is then no longer heard.
    notifier_.reset();
    programNotifier_.reset();
    lookAgain_.reset();
    if (channel_ >= 0)
        ::close(channel_);
    closeProgramFd();
}

void WatchedRun::followProgramFd()
{
    if (programFd_ < 0)
        return;
    programNotifier_ = std::make_unique<QSocketNotifier>(programFd_, QSocketNotifier::Read);
    QObject::connect(programNotifier_.get(), &QSocketNotifier::activated, programNotifier_.get(), [this] {
        // The descriptor stays readable: it has told all it can.
        programNotifier_->setEnabled(false);
        lookAtProgram();
    });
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
    if (completed_) {
        programEnded(-1);
        closeProgramFd();
        return;
    }
    // Killed: the program's end is now heard without it.
    lookAtProgram();
}

bool WatchedRun::watcherHeard() const
{
    if (watcherGone_)
        return false;
    // A stop stays to be collected (WNOWAIT) until the watcher runs again.
    siginfo_t stop {};
    return ::waitid(P_PID, static_cast<id_t>(watcher_), &stop, WSTOPPED | WNOHANG | WNOWAIT) != 0
           || stop.si_pid != watcher_;
}

bool WatchedRun::groupLives() const
{
    // The watcher leads the group that the program and the processes it
    // started share unless they left it.
    return ::kill(-watcher_, 0) == 0 || errno == EPERM;
}

void WatchedRun::lookAtProgram()
{
    readReports();
    if (programEnded_)
        return;
    if (!watcherHeard() && programRuns() == false) {
        programEnded(-1);
        return;
    }
    // Still to be heard: where no descriptor tells it, or from a watcher
    // whose report is under way, unless it stops meanwhile.
    const bool lookAgain = programFd_ >= 0 ? readable(programFd_) : !watcherHeard();
    if (!lookAgain_)
        return;
    if (!lookAgain)
        lookAgain_->stop();
    else if (!lookAgain_->isActive())
        lookAgain_->start();
}

std::optional<bool> WatchedRun::programRuns() const
{
    if (programFd_ >= 0)
        return !readable(programFd_);
    // The orphaned program is collected by another; its id may be given
    // again, its group's not while a process is in it.
    if (watcherGone_)
        return groupLives();
    // The stopped watcher has not collected it: its id is still its own.
    std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::filesystem::exists("/proc/self") ? std::optional(false) : std::nullopt;
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] != 'Z';
}

void WatchedRun::programEnded(int status)
{
    if (programEnded_)
        return;
    programEnded_ = true;
    exitCode_ = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (lookAgain_)
        lookAgain_->stop();
    for (const auto& onEnd : std::exchange(onProgramEnd_, {}))
        onEnd(exitCode_);
}

void WatchedRun::closeProgramFd()
{
    if (programNotifier_) {
        programNotifier_->setEnabled(false);
        programNotifier_.release()->deleteLater();
    }
    if (programFd_ >= 0)
        ::close(programFd_);
    programFd_ = -1;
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
    lookAtProgram();
    if (watcherHeard())
        return programEnded_ ? RunState::Leftovers : RunState::Running;
    // Killed or stopped, the watcher tells nothing of what the program
    // started: what runs of the run is no longer known.
    return !programEnded_ && programRuns() == true ? RunState::Running : RunState::Unseen;
}

void WatchedRun::whenProgramEnds(std::function<void(int exitCode)> onEnd)
{
    if (programEnded_)
        onEnd(exitCode_);
    else
        onProgramEnd_.push_back(std::move(onEnd));
}

}
