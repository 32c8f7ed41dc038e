/*
 * Compares installed tool versions with Toolversionen.asc and shows the result on six lamps.
 * Versionscheck resets every reference to no Info and runs checkTools when the menu item is
 * checked, then sets the lamps. A row is read only when its USE_ setting is the text 1. Its
 * version comes from the tool's file, and its reference from the section and key of the same name.
 * checkTools also enables the tool buttons and writes the versions to the user register. A
 * shutdown seen after a version read ends the check without lamps.
 */
#include "core/versions/VersionCheck.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "core/forms/ProgramEnd.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/MousePointer.h"
#include "core/register/UserRegister.h"
#include "core/state/ProductInfo.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/versions/VersionReader.h"
#include "core/widgets/LedIndicator.h"

#include <QAbstractButton>
#include <QAction>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString noInfo = u"no Info"_s;

// Ends a check whose window was unloaded meanwhile.
struct CheckWindowUnloaded {};

// Rows in the order the check handles them; the server library is checked
// together with the newer flash tool.
enum Row { Runtime, TestProcedure, Coding, NewerFlash, ServerLibrary, Flash };

struct ToolRow {
    Setting setting;
    const char* folderKey; // [APP] key of the tool-folder table
    const char* file;      // the file whose version counts
    const char* reference; // section and key in Toolversionen.asc
    const char* toolTip;
};

// The table is indexed by Row. NewerFlash and ServerLibrary share USE_YRF, and ServerLibrary and
// Flash share sparlint.ini as their folder key.
const ToolRow rows[VersionCheck::RowCount] = {
    {setting::UseCorvane, "corvane.ini", "voktx32.exe", "CORVANE", "CORVANE Version IST: "},
    {setting::UseBrax, "brax.exe", "Braxload.EXE", "BRAX", "BRAX Version IST: "},
    {setting::UseQxn, "QXNEXPER.INI", "QXNEXPER.EXE", "qxnexper", "QXN Version IST: "},
    {setting::UseYrf, "yrf.ini", "yrf.exe", "yrf", "YRF Version IST: "},
    {setting::UseYrf, "sparlint.ini", "zuvsrv.dll", "zuvsrv", "ZUVSRV Version IST: "},
    {setting::UseSparlint, "sparlint.ini", "SPARLINT.EXE", "sparlin", "SPARLIN Version IST: "},
};

}

VersionCheck::VersionCheck(const Services& services, const VersionCheckControls& controls)
    : services_(services)
    , controls_(controls)
{
}

void VersionCheck::online_Versions_check_Click()
{
    QAction& item = controls_.online_Versions_check;
    // The check reruns at once, so unchecking only redraws the lamps with every reference reset.
    item.setChecked(!item.isChecked());
    services_.settings.writeBoolean(setting::VersionCheck, item.isChecked());
    Versionscheck(QString());
}

void VersionCheck::Versionscheck(const QString&)
{
    reference_.fill(noInfo);
    try {
        // With the item unchecked, no tool is read and the lamps compare whatever found_ already
        // holds against no Info.
        if (controls_.online_Versions_check.isChecked() && !checkTools()) {
            setDefaultPointer();
            return;
        }
    } catch (const CheckWindowUnloaded&) {
        setDefaultPointer();
        return;
    }
    showLamps();
    setDefaultPointer();
}

bool VersionCheck::checkTools()
{
    const ToolPath referenceFile = services_.tools.tool(u"Toolversionen.asc"_s);
    if (!referenceFile.configured || !kit::FileExists(services_.paths, referenceFile.path)) {
        services_.prompter.message(u"Versionsinfo Datei: \n\r"_s + referenceFile.path + u"\n\r nicht gefunden!"_s,
                                   kit::BoxStyle::OkOnly, QString());
        return false;
    }
    setHourglass();
    const QString& file = referenceFile.path;
    // Runtime only ever enables its two buttons; a missing version leaves them as they were. The
    // other rows set their button to the result.
    if (auto found = checkRow(Runtime, file); found && *found) {
        controls_.Command3.setEnabled(true);
        controls_.Command14.setEnabled(true);
    }
    // nullopt means the tool is switched off, and the button is left untouched.
    if (auto found = checkRow(TestProcedure, file))
        controls_.Command7.setEnabled(*found);
    if (auto found = checkRow(Coding, file))
        controls_.Command10.setEnabled(*found);
    if (auto found = checkRow(NewerFlash, file)) {
        controls_.Command4.setEnabled(*found);
        // This runs only when USE_YRF is 1, and it may switch Command4 off again.
        checkServerLibrary(file);
    }
    if (auto found = checkRow(Flash, file))
        controls_.Command1.setEnabled(*found);
    publish();
    return true;
}

std::optional<bool> VersionCheck::checkRow(int row, const QString& referenceFile)
{
    const ToolRow& tool = rows[row];
    // Only the exact text 1 counts. The default 0, or any other text, skips the row and leaves
    // found_ and reference_ as they are.
    if (services_.settings.readText(tool.setting) != u"1"_s)
        return std::nullopt;
    if (!findVersion(row))
        return false;
    readReference(row, referenceFile);
    return true;
}

bool VersionCheck::findVersion(int row)
{
    const ToolRow& tool = rows[row];
    // The path comes from the [APP] folder table. An empty version text means no version was
    // found.
    found_[row] = services_.versions.productVersion(services_.tools.app(QString::fromUtf8(tool.folderKey), QString::fromUtf8(tool.file)));
    // A file without a version is reported in a box; a shutdown may have run in it.
    if (services_.programEnd.requested())
        throw CheckWindowUnloaded {};
    if (!found_[row].isEmpty())
        return true;
    found_[row] = noInfo;
    return false;
}

void VersionCheck::readReference(int row, const QString& referenceFile)
{
    const QString reference = QString::fromUtf8(rows[row].reference);
    reference_[row] = services_.ini.ReadIni(reference, reference, referenceFile);
}

// The newer flash tool's button needs the flash tool's server library too.
void VersionCheck::checkServerLibrary(const QString& referenceFile)
{
    if (!findVersion(ServerLibrary)) {
        controls_.Command4.setEnabled(false);
        return;
    }
    // found_[NewerFlash] holds no Info when the newer flash tool had no version, so a found
    // library alone does not enable the button.
    if (found_[NewerFlash] == noInfo) {
        controls_.Command4.setEnabled(false);
        return;
    }
    controls_.Command4.setEnabled(true);
    readReference(ServerLibrary, referenceFile);
}

void VersionCheck::publish()
{
    const ProgramState& state = services_.state;
    // The versions are written under the user's name. Rows not read in this run contribute
    // whatever found_ already holds.
    services_.users.writeSection(state.UserName, {
        {u"Quilmar_Ver"_s, product::versionText()},
        {u"Rechner_Name"_s, state.ComputerName},
        {u"SPARLIN_Ver"_s, found_[Flash]},
        {u"YRF_Ver"_s, found_[NewerFlash]},
        {u"CORVANE_Ver"_s, found_[Runtime]},
        {u"ZUV_SRV_Ver"_s, found_[ServerLibrary]},
        {u"QXN_Ver"_s, found_[Coding]},
    });
}

void VersionCheck::showLamps()
{
    // The lamps follow Row order, so row 0 (Runtime) lights LED3 and row 5 (Flash) lights LED2.
    LedIndicator* const lamps[RowCount] = {&controls_.LED3, &controls_.LED6, &controls_.LED7,
                                           &controls_.LED4, &controls_.LED5, &controls_.LED2};
    for (int row = 0; row < RowCount; ++row) {
        LedIndicator& lamp = *lamps[row];
        lamp.setToolTip(QString::fromUtf8(rows[row].toolTip) + found_[row] + u" <-> SOLL: "_s + reference_[row]);
        const bool same = found_[row] == reference_[row];
        // If either side is no Info, the lamp shows a steady colour 2. Otherwise equal texts give
        // a steady colour 1, and differing texts blink in colour 0; for example, found 5.1 against
        // reference 5.2 blinks.
        if (found_[row] == noInfo || reference_[row] == noInfo) {
            lamp.setBlink(false);
            lamp.setLedcolor(2);
        } else {
            lamp.setBlink(!same);
            lamp.setLedcolor(same ? 1 : 0);
        }
    }
}

}
