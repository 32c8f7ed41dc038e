#pragma once

#include "platform/reach/HostProbe.h"

#include <chrono>

namespace kit {

// One echo request through the system's ping program, started with an
// argument list (no shell). A program that does not end in time is killed.
class PingProgramProbe : public HostProbe {
public:
    PingProgramProbe(QString program, std::chrono::milliseconds timeout);

    bool reachable(const QString& host) override;

private:
    QString program_;
    std::chrono::milliseconds timeout_;
};

}
