#pragma once

#include "tests/support/TimeFactor.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace kit::test {

// What the waits of the tests that run real programs may take on a quiet
// machine; deadline() scales them.
namespace quiet {
using namespace std::chrono_literals;
// A started program's process is there.
inline constexpr std::chrono::milliseconds programStart = 10s;
// A program asked to end (SIGTERM, its close box) has ended.
inline constexpr std::chrono::milliseconds programEnd = 15s;
// The bound on Quilmar's shutdown after SIGTERM that the tests hold it to.
inline constexpr std::chrono::milliseconds shutdown = 8s;
// A window asked to open is shown and ready for input.
inline constexpr std::chrono::milliseconds windowReady = 10s;
// A running program has done what it was asked (a start-up, a step, a
// batch run of the flash tool's stand-in).
inline constexpr std::chrono::milliseconds reaction = 60s;
// The demo's multi-flash job file has run to its end.
inline constexpr std::chrono::milliseconds jobFile = 240s;
}

// The deadline of a wait that takes at most the given time on a quiet
// machine, in milliseconds, scaled by timeFactor().
inline int deadline(std::chrono::milliseconds quiet)
{
    return static_cast<int>(std::ceil(static_cast<double>(quiet.count()) * timeFactor()));
}

// Waits until done or the scaled deadline has passed, looking again after
// each pause: what it waits for is seen from outside (a file, /proc, a flag
// of another thread). Whether it is done.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds quiet = quiet::reaction,
                    std::chrono::milliseconds pause = std::chrono::milliseconds(20))
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline(quiet));
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return done();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}
