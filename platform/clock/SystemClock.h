#pragma once

#include "platform/clock/Clock.h"

namespace kit {

// The machine's clocks; events run in a nested Qt event loop.
class SystemClock : public Clock {
public:
    std::chrono::milliseconds timeOfDay() const override;
    std::chrono::milliseconds monotonic() const override;
    void runEventsUntil(std::chrono::milliseconds deadline) override;
};

}
