#pragma once

#include "platform/clock/Clock.h"

#include <array>
#include <chrono>

namespace lumitak {

// One stopwatch: every press restarts it from zero and flips it between
// running and standing.
class Stopwatch {
public:
    explicit Stopwatch(const kit::Clock& clock);

    void press();
    bool isRunning() const { return running_; }
    // Whole seconds since the last press.
    std::chrono::seconds elapsed() const;

private:
    const kit::Clock& clock_;
    std::chrono::milliseconds start_{};
    bool running_ = false;
};

// The window's two stopwatches and its three buttons: button 0 presses
// stopwatch 1, button 1 stopwatch 2, button 2 both.
class StopwatchPair {
public:
    explicit StopwatchPair(const kit::Clock& clock);

    void pressButton(int index);
    const Stopwatch& watch(int row) const { return watches_.at(row); }

private:
    std::array<Stopwatch, 2> watches_;
};

}
