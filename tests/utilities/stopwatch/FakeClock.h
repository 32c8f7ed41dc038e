/*
 * A MonotonicClock for tests whose time starts at 1,000,000 ms and moves only through set and
 * advance.
 */
#pragma once

#include "utilities/stopwatch/MonotonicClock.h"

namespace lumitak {

class FakeClock : public MonotonicClock {
public:
    std::chrono::milliseconds now() const override { return now_; }
    void set(std::chrono::milliseconds at) { now_ = at; }
    void advance(std::chrono::milliseconds by) { now_ += by; }

private:
    std::chrono::milliseconds now_{1'000'000};
};

}
