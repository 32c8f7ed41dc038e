#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/types.h>

// Whether a process only waits: what its threads did over a stretch of time,
// from /proc. A wait that sleeps until its next event is runnable (on a
// processor or queued for one) for a small share of the time and goes to sleep
// a few times a second, however loaded the machine is. A busy wait is
// runnable all the time, even where it has to queue for a processor; a wait
// that polls every few milliseconds goes to sleep hundreds of times a second.
namespace kit::test {

struct ProcessActivity {
    std::chrono::nanoseconds runnable {};
    long long sleeps = 0;
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
};

// The sums over the process's threads now.
inline ProcessActivity activityOf(pid_t pid)
{
    ProcessActivity activity;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        // Time on a processor and time queued for one, in nanoseconds.
        std::ifstream schedstat(task.path() / "schedstat");
        long long running = 0;
        long long queued = 0;
        if (schedstat >> running >> queued)
            activity.runnable += std::chrono::nanoseconds(running + queued);
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:"))
                activity.sleeps += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return activity;
}

// Whether the process only waited since the activity was taken: runnable for
// at most half the time, asleep at most 30 times a second.
inline testing::AssertionResult onlyWaitedSince(pid_t pid, const ProcessActivity& before)
{
    const ProcessActivity now = activityOf(pid);
    const double seconds = std::chrono::duration<double>(now.at - before.at).count();
    const double runnable = std::chrono::duration<double>(now.runnable - before.runnable).count() / seconds;
    const double sleeps = static_cast<double>(now.sleeps - before.sleeps) / seconds;
    testing::AssertionResult result = runnable <= 0.5 && sleeps <= 30 ? testing::AssertionSuccess()
                                                                      : testing::AssertionFailure();
    return result << "over " << seconds << " s: runnable " << runnable * 100 << " % of the time, asleep " << sleeps
                  << " times a second";
}

}
