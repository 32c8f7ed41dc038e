#pragma once

#include "platform/process/ProcessStarter.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace kit {

// One run of a started program, followed through its watcher kit-runwatch
// (platform/process/runwatch), a child of this process that adopts every
// process of the run: the run has ended when the watcher ends of itself.
//
// The program's own process is followed here as well, through a pidfd where
// the kernel has pidfd_open (Linux 5.3), else through the run's process
// group; so a watcher that was killed never makes a run that still works
// look ended. The watcher is collected from the event loop as soon as its
// channel closes, on every kernel, and so is no zombie for longer.
class WatchedRun {
public:
    // Starts the watcher, which starts the program with the arguments (the
    // bytes it gets, after its own name) in the working folder (empty: the
    // caller's). Throws AppError 76 when the folder cannot be entered, 53 when
    // the program is not there, and 5 when it cannot be started.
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
    void programEnded(int status);
    void tellProgramEnd(int exitCode);
    bool programFdSaysEnded() const;
    void closeProgramFd();

    pid_t watcher_ = 0;
    pid_t program_ = 0;
    int channel_ = -1;
    int programFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    // The watcher was collected; completed: it ended of itself.
    bool watcherGone_ = false;
    bool completed_ = false;
    bool programEnded_ = false;
    // The program's end was told to those who asked.
    bool told_ = false;
    int exitCode_ = -1;
    bool ended_ = false;
    std::vector<std::function<void(int)>> onProgramEnd_;
};

}
