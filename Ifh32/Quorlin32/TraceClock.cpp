/*
 * Supplies the real clocks: steady-clock milliseconds cut to 32 bits, which wrap, and the calendar
 * time.
 */
#include "Ifh32/Quorlin32/TraceClock.h"

#include <chrono>

namespace quorlin {

std::uint32_t SystemTraceClock::tickMs()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::time_t SystemTraceClock::now()
{
    return std::time(nullptr);
}

}
