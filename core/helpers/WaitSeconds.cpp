#include "core/helpers/WaitSeconds.h"

namespace quilmar {

using std::chrono::milliseconds;

void WaitSeconds(kit::Clock& clock, int seconds)
{
    const milliseconds now = clock.timeOfDay();
    // Started at x:00.600 with 2 seconds, the start rounds to x:01, so the wait lasts 2.4 s;
    // started at x:00.400, it lasts 1.6 s.
    const milliseconds roundedStart = (now + milliseconds(500)) / std::chrono::seconds(1) * std::chrono::seconds(1);
    const milliseconds remaining = roundedStart + std::chrono::seconds(seconds) - now;
    if (remaining <= milliseconds::zero())
        return;
    const milliseconds deadline = clock.monotonic() + remaining;
    while (clock.monotonic() < deadline)
        clock.runEventsUntil(deadline);
}

}
