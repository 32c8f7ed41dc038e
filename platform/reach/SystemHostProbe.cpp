/*
 * Chooses one probe when it is built and hands every query to it; the choice is fixed for the
 * object's life, so a ping program installed later is not picked up.
 */
#include "platform/reach/SystemHostProbe.h"

#include "platform/reach/IcmpProbe.h"
#include "platform/reach/PingProgramProbe.h"

#include <QStandardPaths>

namespace kit {

SystemHostProbe::SystemHostProbe(ProcessStarter& processes, std::chrono::milliseconds timeout)
{
    if (IcmpProbe::available()) {
        probe_ = std::make_unique<IcmpProbe>(timeout);
        return;
    }
    const QString ping = QStandardPaths::findExecutable("ping");
    if (!ping.isEmpty())
        probe_ = std::make_unique<PingProgramProbe>(processes, ping, timeout);
}

SystemHostProbe::~SystemHostProbe() = default;

bool SystemHostProbe::reachable(const QString& host)
{
    // A null probe_ means neither way was found, and the answer is then false without looking at
    // the host.
    return probe_ && probe_->reachable(host);
}

}
