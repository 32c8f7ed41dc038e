#include "platform/machine/MachineConfig.h"

#include "platform/ini/IniFile.h"

#include <cstdlib>

namespace kit {

std::filesystem::path machineConfigFile()
{
    const char* file = std::getenv("KIT_MACHINE_CONFIG");
    return file && *file ? std::filesystem::path(file) : std::filesystem::path("/etc/corvane-kit/machine.ini");
}

std::string machineSetting(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    const auto value = ini::read(machineConfigFile(), section, key);
    return value && !value->empty() ? *value : std::string(defaultValue);
}

}
