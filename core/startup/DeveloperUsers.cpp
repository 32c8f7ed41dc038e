#include "core/startup/DeveloperUsers.h"

#include "platform/machine/MachineConfig.h"

namespace quilmar {

QStringList developerUsers()
{
    QStringList names;
    const QString value = QString::fromStdString(kit::machineSetting("Quilmar", "DeveloperUsers"));
    for (const QString& name : value.split(u',', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            names += name.trimmed().toUpper();
    }
    return names;
}

}
