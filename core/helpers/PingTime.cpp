/*
 * Times one reachability check in seconds on the monotonic clock; an unreachable host gives -1.
 */
#include "core/helpers/PingTime.h"

namespace quilmar {

float PingTime(kit::HostProbe& probe, const kit::Clock& clock, const QString& host)
{
    const auto start = clock.monotonic();
    if (!probe.reachable(host))
        return -1;
    return std::chrono::duration<float>(clock.monotonic() - start).count();
}

}
