#pragma once

#include "platform/clock/Clock.h"

#include <functional>

namespace kit {

// A clock for tests: time moves only when the test or a wait moves it. A wait
// runs one round of events (the test's hook) and then jumps to its deadline.
class FakeClock : public Clock {
public:
    static constexpr std::chrono::milliseconds day = std::chrono::hours(24);

    explicit FakeClock(std::chrono::milliseconds timeOfDay = {}) : timeOfDay_(timeOfDay % day) {}

    std::chrono::milliseconds timeOfDay() const override { return timeOfDay_; }
    std::chrono::milliseconds monotonic() const override { return monotonic_; }

    void runEventsUntil(std::chrono::milliseconds deadline) override
    {
        ++eventRounds_;
        if (onEvents)
            onEvents();
        if (monotonic_ < deadline)
            advance(deadline - monotonic_);
    }

    // Moves both clocks; the time of day wraps at midnight.
    void advance(std::chrono::milliseconds step)
    {
        monotonic_ += step;
        timeOfDay_ = (timeOfDay_ + step) % day;
    }

    int eventRounds() const { return eventRounds_; }

    // Runs in every round of events, before time jumps on.
    std::function<void()> onEvents;

private:
    std::chrono::milliseconds timeOfDay_;
    std::chrono::milliseconds monotonic_ {1'000'000};
    int eventRounds_ = 0;
};

}
