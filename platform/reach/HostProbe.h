#pragma once

#include <QString>

namespace kit {

// Answers whether a host answers an echo request. A host text that is not a
// valid host name or address is unreachable and is never passed on.
class HostProbe {
public:
    virtual ~HostProbe() = default;
    virtual bool reachable(const QString& host) = 0;
};

}
