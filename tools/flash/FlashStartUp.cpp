/*
 * Fills the flash option controls during start-up. Each read that can fail runs inside
 * StartUpStatements::run, and each INI file that does not exist is passed to reportMissing.
 * ProgramState::FilePath is set to each file's path before that file is read. The Komfort or
 * Expert choice is made last, from the formats read out of both the coding INI and the flash INI.
 */
#include "tools/flash/FlashStartUp.h"

#include "core/controls/ControlValue.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/paths/ToolSetIni.h"
#include "core/startup/StartUpStatements.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "tools/files/ToolFiles.h"
#include "tools/flash/AifSwitches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quilmar {

FlashStartUp::FlashStartUp(const Services& services, FlashOptionControls& controls, AifSwitches& aif)
    : services_(services)
    , controls_(controls)
    , aif_(aif)
{
}

void FlashStartUp::showSeries(StartUpStatements& statements)
{
    statements.run([&] { setValue(*controls_.Combo6, services_.settings.readText(setting::Series)); });
}

void FlashStartUp::showFlashSwitches(StartUpStatements& statements)
{
    const ToolPath flashIni = services_.tools.app(toolfile::FlashIniKey);
    services_.state.FilePath = flashIni.path;
    // Each AIF lamp is read in its own statement, so one failing key does not stop the rest.
    for (int index = 0; index < AifSwitches::Count; ++index) {
        statements.run([&] {
            aif_.show(index, services_.files.read(flashIni, u"EINSTELLUNGEN"_s, AifSwitches::Keys[index]) == u"ON"_s);
        });
    }
}

void FlashStartUp::readToolSettings(StartUpStatements& statements)
{
    ProgramState& state = services_.state;
    ToolFolderTable& tools = services_.tools;
    ToolFiles& files = services_.files;

    const ToolPath toolSet = toolSetIni(tools);
    state.FilePath = toolSet.path;
    if (files.exists(toolSet)) {
        statements.run([&] {
            setValue(*controls_.Multiinstanz_Check,
                     files.read(toolSet, u"KONFIGURATION"_s, u"MULTIINSTANZ"_s).toUpper() == u"Y"_s);
        });
    } else {
        statements.reportMissing(toolSet.path);
    }

    const ToolPath codingIni = tools.app(toolfile::CodingIniKey);
    state.FilePath = codingIni.path;
    QString codingFormat;
    if (files.exists(codingIni)) {
        statements.run([&] { controls_.Text1->setText(files.read(codingIni, u"Kennfeldprog"_s, u"ZBNUMMER"_s)); });
        // codingFormat stays empty when the coding INI is missing or its read fails.
        statements.run([&] { codingFormat = files.read(codingIni, u"SETUP"_s, u"CabdFormat"_s); });
    } else {
        statements.reportMissing(codingIni.path);
    }

    const ToolPath flashIni = tools.app(toolfile::FlashIniKey);
    state.FilePath = flashIni.path;
    // Unlike the other two files, the flash INI is still read after it has been reported missing.
    if (!files.exists(flashIni))
        statements.reportMissing(flashIni.path);
    QString flashFormat;
    statements.run([&] { flashFormat = files.read(flashIni, u"Einstellungen"_s, u"CabdFormat"_s); });

    statements.run([&] {
        // Either file's format "IPO", in any case, selects Komfort. Anything else, both formats
        // empty included, selects Expert.
        const bool komfort = codingFormat.toUpper() == u"IPO"_s || flashFormat.toUpper() == u"IPO"_s;
        setValue(komfort ? *controls_.Option1 : *controls_.Option2, true);
        // The ZB field is enabled only when Expert is checked, the same rule the option handlers
        // follow.
        controls_.Text1->setEnabled(controls_.Option2->isChecked());
    });
}

void FlashStartUp::replaceSeries(const QStringList& series, StartUpStatements& statements)
{
    ProgramState& state = services_.state;
    // The current series is kept in Data[1] before the list is cleared, then selected again among
    // the new items.
    state.Data[1] = controls_.Combo6->currentText();
    controls_.Combo6->clear();
    statements.run([&] { controls_.Combo6->addItems(series); });
    statements.run([&] { setValue(*controls_.Combo6, state.Data[1]); });
}

}
