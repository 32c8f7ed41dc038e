/*
 * Times one reachability probe of the host on the monotonic clock, in float seconds.
 */
#include "common/helpers/PingTime.h"

namespace kit {

float PingTime(kit::HostProbe& probe, const kit::Clock& clock, const QString& host)
{
    const auto start = clock.monotonic();
    if (!probe.reachable(host))
        return -1;
    return std::chrono::duration<float>(clock.monotonic() - start).count();
}

}
