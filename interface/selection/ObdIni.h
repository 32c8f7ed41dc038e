#pragma once

#include "platform/files/FileOperations.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kit {
class IniAccess;
}

namespace quilmar {

// The OBD interface handler's obd.ini as the selection of "STD:OBD" creates
// and reads it; the settings window frm_OBD edits it.
class ObdIni {
public:
    ObdIni(kit::FileOperations& files, kit::IniAccess& ini, QString path);

    // Creates the file with its comment line and the default keys of units
    // "_" (COM1) and "A" (COM2). Only a new file is created: one that exists,
    // even one that cannot be read, keeps its content. False when nothing
    // was created.
    bool create(const QDateTime& now);

    // "_" when [OBD] PORT is set, then the letter of each of UNIT_A to UNIT_O
    // whose PORT is set.
    QStringList units();

private:
    kit::FileOperations& files_;
    kit::IniAccess& ini_;
    QString path_;
};

}
