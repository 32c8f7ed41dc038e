#pragma once

#include <chrono>

// Time for the status wait: a monotonic clock and a pause. Tests hand in
// their own so the wait can be followed without waiting.
namespace ifh {

class StatusClock {
public:
    virtual ~StatusClock() = default;
    virtual std::chrono::milliseconds now() = 0;
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

class SteadyStatusClock : public StatusClock {
public:
    std::chrono::milliseconds now() override;
    void pause(std::chrono::milliseconds duration) override;
};

}
