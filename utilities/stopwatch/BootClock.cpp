/*
 * Reads CLOCK_BOOTTIME, which keeps counting through suspend, and truncates its nanoseconds to
 * whole milliseconds.
 */
#include "utilities/stopwatch/BootClock.h"

#include <time.h>

namespace lumitak {

std::chrono::milliseconds BootClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(ts.tv_nsec));
}

}
