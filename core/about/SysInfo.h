#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"
#include "platform/registry/MachineRegistry.h"

#include <QString>

#include <optional>

namespace quilmar {

// A value under HKEY_LOCAL_MACHINE as read through a 1024-byte buffer: a text
// as it stands, a 32-bit number as its decimal text, any other type as empty
// text. Nothing when the key or value is missing or the text does not fit.
std::optional<QString> GetKeyValue(const kit::MachineRegistry& registry, const QString& keyName, const QString& valueName);

// The system information program, found where the registry names it: its
// path, or else the folder that holds MSINFO32.EXE.
class SysInfo {
public:
    struct Services {
        const kit::MachineRegistry& registry;
        const kit::PathMapper& paths;
        kit::ProcessStarter& processes;
        kit::Prompter& prompter;
    };

    explicit SysInfo(const Services& services);

    // Starts the program, by its path alone; when none is found or it does
    // not start, says that the information is not available.
    void StartSysInfo();

private:
    bool findAndStart();
    bool start(const QString& program);

    Services services_;
};

}
