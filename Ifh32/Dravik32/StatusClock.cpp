/*
 * Backs the status clock with the monotonic steady clock and with a sleep of the calling thread.
 */
#include "Ifh32/Dravik32/StatusClock.h"

#include <thread>

namespace ifh {

std::chrono::milliseconds SteadyStatusClock::now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyStatusClock::pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

}
