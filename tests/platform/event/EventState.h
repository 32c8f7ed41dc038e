#pragma once

#include <poll.h>

namespace kit::test {

// Whether an event's handle is set: it polls readable.
inline bool isSet(int handle)
{
    pollfd probe{handle, POLLIN, 0};
    return poll(&probe, 1, 0) == 1;
}

}
