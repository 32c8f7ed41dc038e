/*
 * Builds and writes the values shared by the flash tools' INI files: jobIniValues reads one job's
 * procedure file and ZB number, changesWritten compares them with what was written, and
 * Ferlin_ini_anpassen writes them into the coding and flash INIs.
 */
#include "tools/multiflash/FerlinIni.h"

#include "common/ini/IniAccess.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/MousePointer.h"
#include "platform/text/UpperCase.h"
#include "tools/files/ToolFiles.h"
#include "tools/flash/ZbNumber.h"
#include "tools/multiflash/JobFile.h"

using namespace Qt::StringLiterals;

namespace quilmar::multiflash {

JobValues jobIniValues(kit::IniAccess& ini, const QString& jobFile, int job, const QLocale& locale)
{
    const QString procedure = ini.ReadIni(jobSection(job), u"MF_PABD"_s, jobFile);
    // The format follows the procedure file's last three characters in any case: "x.ipo" gives
    // IPO, anything else, also empty, IPS.
    const bool ipo = kit::text::upperCase(procedure.right(3)) == u"IPO"_s;
    JobValues values {{QString(), ipo ? u"IPO"_s : u"IPS"_s}, QString()};
    const QString zbNumber = ini.ReadIni(jobSection(job), u"MF_ZBNR"_s, jobFile);
    // Without a ZB number the values carry an empty number and no refusal.
    if (zbNumber.isEmpty())
        return values;
    const zbnumber::Checked checked = zbnumber::check(zbNumber, locale);
    if (checked.refusal.isEmpty())
        values.ini.zbNumber = checked.number;
    else
        values.refusal = u"Zusbaunummer \""_s + zbNumber + u"\": "_s + checked.refusal;
    return values;
}

bool changesWritten(const SharedIniValues& values, const SharedIniValues& written)
{
    // An empty ZB number never counts as a change; only the format or a new non-empty number does.
    return values.cabdFormat != written.cabdFormat
           || (!values.zbNumber.isEmpty() && values.zbNumber != written.zbNumber);
}

void Ferlin_ini_anpassen(ToolFiles& files, ToolFolderTable& tools, const SharedIniValues& values)
{
    const ToolPath codingIni = tools.app(toolfile::CodingIniKey, toolfile::CodingIniName);
    // Both files are checked before anything is written, so a missing one leaves both unchanged.
    if (!files.exists(codingIni)) {
        files.reportCannotOpen(codingIni.path);
        return;
    }
    const ToolPath flashIni = tools.app(toolfile::FlashIniKey, toolfile::FlashIniName);
    if (!files.exists(flashIni)) {
        files.reportCannotOpen(flashIni.path);
        return;
    }
    setHourglass();
    files.write(codingIni, u"Kennfeldprog"_s, u"ZBNUMMER"_s, values.zbNumber);
    files.write(codingIni, u"SETUP"_s, u"CabdFormat"_s, values.cabdFormat);
    files.write(flashIni, u"EINSTELLUNGEN"_s, u"CabdFormat"_s, values.cabdFormat);
    setDefaultPointer();
}

}
