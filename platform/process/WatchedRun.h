#pragma once

#include "platform/process/ProcessStarter.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace kit {

// One run of a started program, followed through its watcher kit-runwatch
// (platform/process/runwatch), a child of this process that adopts every
// process of the run: the run has ended when the watcher ends of itself.
//
// The program's own process is followed here as well, through a pidfd where
// the kernel has pidfd_open (Linux 5.3), else through the run's process
// group once the watcher is gone; so the program's end is heard whatever
// happens to the watcher. A watcher that was killed or is stopped no longer
// tells what the program started: the run is then Unseen, never Ended. The
// watcher is collected from the event loop as soon as its channel closes, on
// every kernel, and so is no zombie for longer.
class WatchedRun {
public:
    // Starts the watcher, which starts the program with the arguments (the
    // bytes it gets, after its own name) in the working folder (empty: the
    // caller's). Throws AppError 76 when the folder cannot be entered, 53 when
    // the program is not there, 5 when it cannot be started, and
    // watcherUnusable when the watcher cannot be.
    WatchedRun(const std::filesystem::path& watcher, const std::filesystem::path& program,
               const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder);
    ~WatchedRun();
    WatchedRun(const WatchedRun&) = delete;
    WatchedRun& operator=(const WatchedRun&) = delete;

    RunState state();

    // See ProcessStarter::whenProgramEnds; at once when it has ended already.
    void whenProgramEnds(std::function<void(int exitCode)> onEnd);

private:
    void readReports();
    void watcherGone();
    // Whether the watcher runs and so tells the run's ends.
    bool watcherHeard() const;
    // Looks for the program's end without the watcher, where it is not heard.
    void lookAtProgram();
    // Whether the program runs, seen without the watcher: by its pidfd, else
    // by its group once the watcher is gone, else by /proc while the watcher
    // is stopped; nothing where none of them tells.
    std::optional<bool> programRuns() const;
    bool groupLives() const;
    void followProgramFd();
    void programEnded(int status);
    void closeProgramFd();

    pid_t watcher_ = 0;
    pid_t program_ = 0;
    int channel_ = -1;
    int programFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QSocketNotifier> programNotifier_;
    // Looks again for the program's end where no descriptor tells it: the
    // group's after the watcher was killed on an old kernel, or the
    // watcher's report after the pidfd said it ended.
    std::unique_ptr<QTimer> lookAgain_;
    // The watcher was collected; completed: it ended of itself.
    bool watcherGone_ = false;
    bool completed_ = false;
    bool programEnded_ = false;
    int exitCode_ = -1;
    bool ended_ = false;
    std::vector<std::function<void(int)>> onProgramEnd_;
};

}
