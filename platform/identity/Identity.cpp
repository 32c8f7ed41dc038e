/*
 * Takes each identity value from the [System] section of the machine configuration. Where a value
 * is empty or unset, it falls back to the effective user's login name, the host name or a fixed
 * system folder.
 */
#include "platform/identity/Identity.h"

#include "platform/machine/MachineConfig.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace kit {

namespace {

QString loginName()
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    // A failed lookup or a missing user entry gives an empty login name.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

QString setting(const char* key, const QString& fallback)
{
    const std::string value = machineSetting("System", key);
    return value.empty() ? fallback : QString::fromStdString(value);
}

}

Identity machineIdentity()
{
    return Identity {
        setting("UserName", loginName()),
        setting("ComputerName", QSysInfo::machineHostName()),
        setting("SystemFolder", QStringLiteral("C:\\WINDOWS\\system32")),
    };
}

}
