#pragma once

#include "platform/clock/Clock.h"

namespace kit {

// The machine's clocks; a wait runs the program's events meanwhile and
// counts as a running command while it does.
class SystemClock : public Clock {
public:
    std::chrono::milliseconds timeOfDay() const override;
    std::chrono::milliseconds monotonic() const override;
    void runEventsUntil(std::chrono::milliseconds deadline) override;
};

}
