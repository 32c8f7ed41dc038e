/*
 * Reads the comma-separated setting and keeps each name trimmed and upper-cased; empty and blank
 * entries are dropped, duplicates are kept.
 */
#include "core/startup/DeveloperUsers.h"

#include "platform/machine/MachineConfig.h"
#include "platform/text/UpperCase.h"

namespace quilmar {

QStringList developerUsers()
{
    QStringList names;
    const QString value = QString::fromStdString(kit::machineSetting("Quilmar", "DeveloperUsers"));
    for (const QString& name : value.split(u',', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            names += kit::text::upperCase(name.trimmed());
    }
    return names;
}

}
