/*
 * Finds the machine configuration file and reads single values from it. Nothing is cached, so each
 * call sees the file as it is now.
 */
#include "platform/machine/MachineConfig.h"

#include "platform/ini/IniFile.h"

#include <cstdlib>
#include <fstream>

namespace kit {

std::filesystem::path machineConfigFile()
{
    // An empty variable counts as unset.
    const char* file = std::getenv("KIT_MACHINE_CONFIG");
    return file && *file ? std::filesystem::path(file) : std::filesystem::path("/etc/corvane-kit/machine.ini");
}

MachineConfigFile machineConfigFileState()
{
    const auto file = machineConfigFile();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Any failing lookup, not only a missing file, yields a status that exists() rejects, so such
    // a file counts as Missing.
    if (!std::filesystem::exists(status))
        return MachineConfigFile::Missing;
    // The temporary stream opens and closes at once; it only tests whether the file can be read.
    if (!std::filesystem::is_regular_file(status) || !std::ifstream(file))
        return MachineConfigFile::Unreadable;
    return MachineConfigFile::Readable;
}

std::string machineSetting(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    const auto value = ini::read(machineConfigFile(), section, key);
    // key= with nothing after it gives the default.
    return value && !value->empty() ? *value : std::string(defaultValue);
}

}
