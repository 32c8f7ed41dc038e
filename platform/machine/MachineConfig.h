#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The machine configuration: one INI file that says how this machine stands in
// for the Windows facilities. Sections: [Drives] (C=/folder), [Shares]
// (\\server\share=/folder), [Ports] (COM1=/dev/ttyS0), [System] (SystemFolder,
// Registry, UserName, ComputerName, PeRunner).
namespace kit {

// KIT_MACHINE_CONFIG when set, else /etc/corvane-kit/machine.ini.
std::filesystem::path machineConfigFile();

enum class MachineConfigFile { Readable, Missing, Unreadable };

// Whether the machine configuration file is there and can be read.
MachineConfigFile machineConfigFileState();

// A value of the machine configuration, or the default when it is missing or
// empty. The file is read again at every call.
std::string machineSetting(std::string_view section, std::string_view key, std::string_view defaultValue = {});

}
