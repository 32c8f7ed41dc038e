#pragma once

#include "platform/reach/HostProbe.h"

#include <chrono>

namespace kit {

class ProcessStarter;

// One echo request through the system's ping program, started through the
// kit's starter with an argument list (no shell). Its exit code is the
// answer; ping is told to give up by itself once the timeout has passed, and
// one that has not ended a second later is no longer waited for.
class PingProgramProbe : public HostProbe {
public:
    PingProgramProbe(ProcessStarter& processes, QString program, std::chrono::milliseconds timeout);

    bool reachable(const QString& host) override;

private:
    ProcessStarter& processes_;
    QString program_;
    std::chrono::milliseconds timeout_;
};

}
