#include "platform/serial/MachinePortTable.h"

#include "platform/machine/MachineConfig.h"

#include <string>

namespace kit {

namespace {

// The value of a port that the machine does not have.
constexpr const char* absent = "none";

}

std::filesystem::path MachinePortTable::device(int comPort) const
{
    if (comPort < 1)
        return {};
    const std::string device = machineSetting("Ports", "COM" + std::to_string(comPort), "/dev/ttyS" + std::to_string(comPort - 1));
    if (device == absent)
        return {};
    return device;
}

}
