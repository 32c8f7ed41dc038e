#include "platform/serial/MachinePortTable.h"

#include "platform/machine/MachineConfig.h"

#include <string>

namespace kit {

std::filesystem::path MachinePortTable::device(int comPort) const
{
    if (comPort < 1)
        return {};
    return machineSetting("Ports", "COM" + std::to_string(comPort), "/dev/ttyS" + std::to_string(comPort - 1));
}

}
