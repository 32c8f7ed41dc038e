#pragma once

#include "platform/clock/Clock.h"
#include "platform/reach/HostProbe.h"

#include <QString>

namespace kit {

// Seconds until the host answered (0 or more), or -1 when it did not answer
// or the text is no valid host name or address. The probe's own time-out
// bounds how long this takes.
float PingTime(kit::HostProbe& probe, const kit::Clock& clock, const QString& host);

}
