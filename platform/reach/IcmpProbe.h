#pragma once

#include "platform/reach/HostProbe.h"

#include <chrono>

namespace kit {

// One echo request through an unprivileged ICMP datagram socket (IPv4 or
// IPv6). Name resolution and the answer share one time-out.
class IcmpProbe : public HostProbe {
public:
    explicit IcmpProbe(std::chrono::milliseconds timeout);

    // Whether this machine lets the program open such sockets.
    static bool available();

    bool reachable(const QString& host) override;

private:
    std::chrono::milliseconds timeout_;
};

}
