#pragma once

#include "platform/clock/Clock.h"

namespace quilmar {

// Waits until the time of day, rounded to a whole second at the start, has
// moved on by the given seconds, letting events run meanwhile (timers fire,
// other commands run). The end is measured on the monotonic clock, so a wait
// that spans midnight or a clock change still lasts as long as asked.
void WaitSeconds(kit::Clock& clock, int seconds);

}
