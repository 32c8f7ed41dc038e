#pragma once

#include "utilities/stopwatch/MonotonicClock.h"

namespace lumitak {

// The system's monotonic clock including time spent in suspend, so a run
// that spans a suspended PC still shows the real elapsed time.
class BootClock : public MonotonicClock {
public:
    std::chrono::milliseconds now() const override;
};

}
