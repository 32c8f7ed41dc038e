#include "interface/startup/PanelStartUp.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "core/mainwindow/ControlValue.h"
#include "core/mainwindow/ListEntry.h"
#include "core/paths/ToolFolder.h"
#include "core/startup/RuntimeFolders.h"
#include "core/startup/StartUpStatements.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "interface/catalogue/HandlerCatalogue.h"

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
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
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
    statements.run([&] {
        selectEntry(*controls_.Tester_ID, services_.settings.readText(setting::TesterAddress), Qt::CaseInsensitive);
    });
}

void PanelStartUp::readRuntimeSwitches(const QString& runtimeIni, StartUpStatements& statements)
{
    kit::IniAccess& ini = services_.ini;
    statements.run([&] {
        setAndRun(*controls_.APItrc_Value, ini.ReadIni(configuration, u"APITrace"_s, runtimeIni),
                  [&] { handlers_.APItrc_Value_Click(); });
    });
    statements.run([&] {
        setAndRun(*controls_.IfhTrc_Value, ini.ReadIni(configuration, u"IfhTrace"_s, runtimeIni),
                  [&] { handlers_.IfhTrc_Value_Click(); });
    });
    statements.run([&] {
        setAndRun(*controls_.Combo_RetryComm, ini.ReadIni(configuration, u"RetryComm"_s, runtimeIni),
                  [&] { handlers_.Combo_RetryComm_Click(); });
    });
}

void PanelStartUp::fillInterfaceList(const QString& runtimeIni, StartUpStatements& statements)
{
    statements.run([&] {
        const std::optional<RuntimeFolders> folders = runtimeFolders(runtimeIni);
        services_.state.FilePath = folders ? folders->bin : QString();
        controls_.Combo1->clear();
        // Without a BIN folder no handler library can be found.
        const QStringList names = folders ? services_.catalogue.interfacesIn(folders->bin) : QStringList();
        controls_.Combo1->addItems(names);
        sortEntries(*controls_.Combo1);
        setValue(*controls_.Combo1, names.contains(obdInterface) ? obdInterface : QString());
    });
}

void PanelStartUp::showCanSpeed(const ToolPath& runtimeIni, StartUpStatements& statements)
{
    const ToolPath vexaIni = runtimeIni.beside(u"xvexac.ini"_s);
    if (!vexaIni.configured || !kit::FileExists(services_.paths, vexaIni.path))
        return;
    statements.run([&] {
        const bool highSpeed = services_.ini.ReadIni(u"InterfacePara"_s, u"SJW"_s, vexaIni.path) == u"0x01;"_s;
        setValue(*controls_.Combo7, highSpeed ? u"HIGHSPEED"_s : u"LOWSPEED"_s);
    });
}

void PanelStartUp::addInterfaces(const QStringList& names, StartUpStatements& statements)
{
    ProgramState& state = services_.state;
    state.Data[2] = controls_.Combo1->currentText();
    statements.run([&] {
        for (const QString& name : names) {
            if (controls_.Combo1->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                controls_.Combo1->addItem(name);
        }
        sortEntries(*controls_.Combo1);
    });
    statements.run([&] { setValue(*controls_.Combo1, state.Data[2]); });
}

}
