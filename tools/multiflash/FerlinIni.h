#pragma once

#include <QLocale>
#include <QString>

namespace kit {
class IniAccess;
}

namespace quilmar {

class ToolFiles;
class ToolFolderTable;

namespace multiflash {

// What a job writes into the INI files that every flash-tool instance reads:
// its ZB number (empty: the key is left as it is) and the procedure format.
struct SharedIniValues {
    QString zbNumber;
    QString cabdFormat;

    friend bool operator==(const SharedIniValues&, const SharedIniValues&) = default;
};

// A job's values, or why the job may not run.
struct JobValues {
    SharedIniValues ini;
    // Not empty: MF_ZBNR fails the ZB rule; nothing of the job is written.
    QString refusal;
};

// The job's values: MF_ZBNR as the ZB rule of the flash options rewrites it,
// read in the user's number format (empty stays empty), and "IPO" when
// MF_PABD ends in IPO in any case, else "IPS".
JobValues jobIniValues(kit::IniAccess& ini, const QString& jobFile, int job, const QLocale& locale);

// Whether writing the values changes what the files hold after the earlier
// values were written: an empty ZB number leaves the earlier one.
bool changesWritten(const SharedIniValues& values, const SharedIniValues& written);

// Writes the job's values: [Kennfeldprog] ZBNUMMER and [SETUP] CabdFormat of
// the coding interface's ferlin.ini, [EINSTELLUNGEN] CabdFormat of the flash
// tool's SPARLINT.ini. A missing file is reported and stops the writes; the
// job still runs.
void Ferlin_ini_anpassen(ToolFiles& files, ToolFolderTable& tools, const SharedIniValues& values);

}

}
