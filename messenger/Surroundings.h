#pragma once

#include "common/paths/JoinPath.h"

#include <QString>

namespace munvale {

// What Munvale takes from its surroundings at start. Folders are in Windows
// form without a trailing "\".
struct Surroundings {
    QString loginName;
    QString systemFolder;
    QString programFolder;
    QString versionText;   // major.minor.revision, "1.6.2" for version 1.6.0.2
    QString makerAddress;  // shown in the caption and in every message
};

inline QString messengerIniPath(const Surroundings& surroundings)
{
    return kit::joinPath(surroundings.programFolder, QStringLiteral("messenger.ini"));
}

inline QString addressFilePath(const QString& folder)
{
    return folder + QStringLiteral("\\address.dat");
}

}
