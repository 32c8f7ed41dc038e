#pragma once

#include <chrono>

namespace kit {

// Where waits take their time from and how they let time pass.
class Clock {
public:
    virtual ~Clock() = default;

    // Local time of day since midnight.
    virtual std::chrono::milliseconds timeOfDay() const = 0;

    // Time that only moves forward and keeps counting past midnight; its
    // start is arbitrary.
    virtual std::chrono::milliseconds monotonic() const = 0;

    // Lets the program's events run, sleeping while none is due, until
    // monotonic() reaches the deadline; it may return earlier.
    virtual void runEventsUntil(std::chrono::milliseconds deadline) = 0;
};

}
