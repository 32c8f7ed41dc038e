#pragma once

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

// The job's values: MF_ZBNR, and "IPO" when MF_PABD ends in IPO in any case,
// else "IPS".
SharedIniValues jobIniValues(kit::IniAccess& ini, const QString& jobFile, int job);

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
