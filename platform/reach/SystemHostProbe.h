#pragma once

#include "platform/reach/HostProbe.h"

#include <chrono>
#include <memory>

namespace kit {

class ProcessStarter;

// The machine's probe: an ICMP datagram socket where the machine allows it,
// else the ping program found on the search path, started through the
// starter; with neither, every host is unreachable.
class SystemHostProbe : public HostProbe {
public:
    explicit SystemHostProbe(ProcessStarter& processes, std::chrono::milliseconds timeout = std::chrono::seconds(2));
    ~SystemHostProbe() override;

    bool reachable(const QString& host) override;

private:
    std::unique_ptr<HostProbe> probe_;
};

}
