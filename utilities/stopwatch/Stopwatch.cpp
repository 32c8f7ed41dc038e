/*
 * Stopwatch takes its start time from the shared kit clock's monotonic reading. StopwatchPair maps
 * the window's three buttons onto its two watches, and button 2 presses both in one call.
 */
#include "utilities/stopwatch/Stopwatch.h"

namespace lumitak {

Stopwatch::Stopwatch(const kit::Clock& clock)
    : clock_(clock)
{
}

void Stopwatch::press()
{
    start_ = clock_.monotonic();
    running_ = !running_;
}

std::chrono::seconds Stopwatch::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(clock_.monotonic() - start_);
}

StopwatchPair::StopwatchPair(const kit::Clock& clock)
    : watches_{Stopwatch(clock), Stopwatch(clock)}
{
}

void StopwatchPair::pressButton(int index)
{
    if (index == 0 || index == 2)
        watches_[0].press();
    if (index == 1 || index == 2)
        watches_[1].press();
}

}
