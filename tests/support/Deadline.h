#pragma once

#include "tests/support/TimeFactor.h"

#include <chrono>
#include <cmath>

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

}
