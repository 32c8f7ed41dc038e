#pragma once

#include "platform/serial/PortTable.h"
#include "platform/serial/SerialPorts.h"

namespace kit {

// Serial ports through Qt SerialPort, which keeps to the lock files of other
// programs and opens the device exclusively.
class QtSerialPorts : public SerialPorts {
public:
    explicit QtSerialPorts(const PortTable& table);

    bool isFree(int comPort) override;
    ModemLines modemLines(int comPort) override;

private:
    const PortTable& table_;
};

}
