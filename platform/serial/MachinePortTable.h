#pragma once

#include "platform/serial/PortTable.h"

namespace kit {

// COM ports as the machine configuration maps them ([Ports] COMn=device);
// COM n defaults to /dev/ttyS<n-1>. "none" marks a port the machine does not
// have; it and port numbers below 1 have no device.
class MachinePortTable : public PortTable {
public:
    std::filesystem::path device(int comPort) const override;
};

}
