#pragma once

#include <chrono>

namespace lumitak {

// A clock that only moves forward: elapsed times taken from it neither run
// backwards at midnight nor jump when the time of day is changed.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::chrono::milliseconds now() const = 0;
};

}
