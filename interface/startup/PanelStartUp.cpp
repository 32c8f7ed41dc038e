/*
 * Fills the interface panel's controls at start-up. Each fill runs as its own step of the caller's
 * StartUpStatements, whose run() reports whether the step got through. The tester address uses
 * that result to fall back to its default. The interface list is sorted after every change, and
 * the interfaces of the data file are added after the runtime's, keeping the choice shown.
 */
#include "interface/startup/PanelStartUp.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "core/controls/ControlValue.h"
#include "core/mainwindow/ListEntry.h"
#include "core/paths/ToolFolder.h"
#include "core/startup/RuntimeFolders.h"
#include "core/startup/StartUpStatements.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "interface/catalogue/HandlerCatalogue.h"
#include "platform/error/AppError.h"

#include <QComboBox>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString configuration = u"Configuration"_s;
const QString obdInterface = u"STD:OBD"_s;

// The interface list keeps its entries in alphabetical order.
void sortEntries(QComboBox& box)
{
    QStringList entries;
    for (int index = 0; index < box.count(); ++index)
        entries += box.itemText(index);
    // The case-insensitive stable sort keeps names that differ only in case in their previous
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The current text is saved before clear() empties the box and is set again afterwards, so
    // sorting does not lose the selection.
    const QString text = box.currentText();
    box.clear();
    box.addItems(entries);
    setValue(box, text);
}

}

PanelStartUp::PanelStartUp(const Services& services, InterfacePanelControls& controls, InterfacePanelSteps& handlers)
    : services_(services)
    , controls_(controls)
    , handlers_(handlers)
{
}

void PanelStartUp::showTesterAddress(StartUpStatements& statements)
{
    QuilmarSettings& settings = services_.settings;
    const kit::ValueOrigin stored = settings.origin(setting::TesterAddress);
    const QString fallback = QString::fromUtf8(setting::TesterAddress.defaultValue);
    // A stored address that is none of the list's entries is reported, first
    // in the user's words, and the default serves for this run; the setting
    // keeps what it holds.
    const auto select = [&](const QString& address) {
        try {
            // selectEntry throws kit::AppError for an address the list lacks. The rethrow keeps
            // the error number and puts the German notice before the original description.
            selectEntry(*controls_.Tester_ID, address, Qt::CaseInsensitive);
        } catch (const kit::AppError& error) {
            throw kit::AppError {error.number, u"Die gespeicherte Tester-Adresse ist keine der Adressen der Liste; es gilt "_s
                                                   + fallback + u"."_s + u"\n\r"_s + error.description};
        }
    };
    // If the stored address cannot be selected, a second step selects the setting's default, so
    // the box still shows an address.
    if (!statements.run([&] { kit::convertValue(stored, select); }))
        statements.run([&] { selectEntry(*controls_.Tester_ID, fallback); });
}

void PanelStartUp::readRuntimeSwitches(const QString& runtimeIni, StartUpStatements& statements)
{
    kit::IniAccess& ini = services_.ini;
    // Each switch's value goes into its box, then its handler checks it and
    // names where a value it refuses came from.
    const auto readSwitch = [&](QComboBox& box, const QString& key,
                                void (InterfacePanelSteps::*handler)(const kit::ValueOrigin&)) {
        statements.run([&] {
            // ReadIniOrigin keeps the file and key the value came from, which the handler needs to
            // name the source of a value it refuses.
            const kit::ValueOrigin origin = ini.ReadIniOrigin(configuration, key, runtimeIni);
            // The value is set into the box first, because the handler checks the box's current
            // text.
            setAndRun(box, origin.value, [&] { (handlers_.*handler)(origin); });
        });
    };
    // Each switch is read in its own step, so a failure with one does not keep the others out of
    // their boxes.
    readSwitch(*controls_.APItrc_Value, u"APITrace"_s, &InterfacePanelSteps::APItrc_Value_Click);
    readSwitch(*controls_.IfhTrc_Value, u"IfhTrace"_s, &InterfacePanelSteps::IfhTrc_Value_Click);
    readSwitch(*controls_.Combo_RetryComm, u"RetryComm"_s, &InterfacePanelSteps::Combo_RetryComm_Click);
}

void PanelStartUp::fillInterfaceList(const QString& runtimeIni, StartUpStatements& statements)
{
    statements.run([&] {
        const std::optional<RuntimeFolders> folders = runtimeFolders(runtimeIni);
        // FilePath becomes empty when the runtime INI yields no folders.
        services_.state.FilePath = folders ? folders->bin : QString();
        controls_.Combo1->clear();
        // Without a BIN folder no handler library can be found.
        const QStringList names = folders ? services_.catalogue.interfacesIn(folders->bin) : QStringList();
        controls_.Combo1->addItems(names);
        sortEntries(*controls_.Combo1);
        // STD:OBD is preselected only when the catalogue found its handler. Otherwise the box is
        // given an empty value.
        setValue(*controls_.Combo1, names.contains(obdInterface) ? obdInterface : QString());
    });
}

void PanelStartUp::showCanSpeed(const ToolPath& runtimeIni, StartUpStatements& statements)
{
    const ToolPath vexaIni = runtimeIni.beside(u"xvexac.ini"_s);
    // Without a configured path or an existing xvexac.ini no step runs, and the CAN speed box
    // keeps what it shows.
    if (!vexaIni.configured || !kit::FileExists(services_.paths, vexaIni.path))
        return;
    statements.run([&] {
        // Only SJW exactly "0x01;", semicolon included, means high speed. Any other text, an empty
        // one too, shows LOWSPEED.
        const bool highSpeed = services_.ini.ReadIni(u"InterfacePara"_s, u"SJW"_s, vexaIni.path) == u"0x01;"_s;
        setValue(*controls_.Combo7, highSpeed ? u"HIGHSPEED"_s : u"LOWSPEED"_s);
    });
}

void PanelStartUp::addInterfaces(const QStringList& names, StartUpStatements& statements)
{
    ProgramState& state = services_.state;
    // The current choice is saved in Data[2] before entries are added, then set back in its own
    // step after the sort.
    state.Data[2] = controls_.Combo1->currentText();
    statements.run([&] {
        for (const QString& name : names) {
            // A name is added only when no entry matches it exactly and case-sensitively, so names
            // already listed are not duplicated.
            if (controls_.Combo1->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                controls_.Combo1->addItem(name);
        }
        sortEntries(*controls_.Combo1);
    });
    statements.run([&] { setValue(*controls_.Combo1, state.Data[2]); });
}

}
