#include "core/startup/StartUp.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "common/trace/TraceWriter.h"
#include "core/helpers/CannotOpen.h"
#include "core/mainwindow/ControlValue.h"
#include "core/mainwindow/ListEntry.h"
#include "core/mainwindow/MousePointer.h"
#include "core/paths/ToolFolder.h"
#include "core/paths/ToolSetIni.h"
#include "core/shutdown/Shutdown.h"
#include "core/startup/InterfaceCatalogue.h"
#include "core/startup/RuntimeFolders.h"
#include "core/state/DataFile.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/widgets/LedIndicator.h"
#include "platform/files/FileOperations.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString lineBreak = u"\n\r"_s;
const QString configuration = u"Configuration"_s;
const QString obdInterface = u"STD:OBD"_s;

// The flash tool's four AIF switches, one lamp each.
const QString aifKeys[] = {u"AIF_SCHREIBEN_NACH_DATEN"_s, u"AIF_SCHREIBEN_NACH_PROGRAMM"_s,
                           u"EXPERT_MIT_AIF"_s, u"KOMFORT_MIT_AIF"_s};

// A step found the main window unloaded: a shutdown ran inside one of its
// boxes or waits (SIGTERM, the session's end), so nothing after it may run.
struct WindowUnloaded {};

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

StartUp::StartUp(const MainWindowServices& services, const StartUpControls& controls, const StartUpSteps& steps,
                 Shutdown& shutdown)
    : services_(services)
    , controls_(controls)
    , steps_(steps)
    , shutdown_(shutdown)
    , runner_(services.prompter, services.trace)
{
}

StartUpEnd StartUp::Form_Load()
{
    try {
        return steps();
    } catch (const WindowUnloaded&) {
        return end(StartUpEnd::ShutDownMeanwhile);
    }
}

StartUpEnd StartUp::steps()
{
    ProgramState& state = services_.state;
    InterfacePanelSteps& panel = steps_.panel;
    QuilmarSettings& settings = services_.settings;

    setHourglass();
    state.BatchRunExit = false;
    run([&] { readIdentity(); });

    // Trace file 1 starts empty with every start-up.
    run([&] {
        const QString trace1 = QString::fromStdString(services_.trace.traceFile(1).string());
        if (kit::FileExists(services_.paths, trace1))
            services_.files.deleteFile(trace1);
    });
    run([&] { controls_.buttons.Test->setVisible(services_.developerUsers.contains(kit::text::upperCase(state.UserName))); });

    run([&] { controls_.menus.cmd_check_online_update->setChecked(settings.readBoolean(setting::OnlineUpdateAtStart)); });
    if (controls_.menus.cmd_check_online_update->isChecked()) {
        bool updating = false;
        run([&] { updating = steps_.windows.check_online_update(); });
        if (updating)
            return end(StartUpEnd::UpdateAccepted);
    }
    run([&] { setTopMost(); });

    state.FilePath = kit::joinPath(services_.programFolder, u"quilmar.INI"_s);
    state.FileText.clear();
    if (!kit::FileExists(services_.paths, state.FilePath)) {
        message(cannotOpenText(state.FilePath) + lineBreak + u"Installieren Sie die Anwendung neu."_s,
                kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        shutdown_.unloadMainWindow();
        return end(StartUpEnd::ProgramIniMissing);
    }
    readMenuChecks();

    const ToolPath runtimeIni = services_.tools.app(u"CORVANE.INI"_s, u"corvane.ini"_s);
    state.FilePath = runtimeIni.path;
    if (!exists(runtimeIni))
        return runtimeIniMissing(runtimeIni.path);
    writeRuntimeFolders(runtimeIni.path);
    readRuntimeSwitches(runtimeIni.path);
    run([&] { fillInterfaceList(runtimeIni.path); });
    showFlashSwitches();
    readToolSettings(runtimeIni);
    mergeProgramData();

    run([&] { panel.Combo1_Click(); });
    run([&] { panel.Combo2_Click(); });
    run([&] { steps_.versionCheck(); });
    run([&] { steps_.userCount(); });

    run([&] {
        if (settings.readCheckBox(setting::ShowTipsAtStartup) == 1)
            steps_.windows.ShowTipWindow();
    });
    return end(StartUpEnd::Normal);
}

bool StartUp::run(const std::function<void()>& statement)
{
    const bool ran = runner_.run(kit::descriptionForm(), statement);
    stopWhenUnloaded();
    return ran;
}

int StartUp::message(const QString& text, int style, const QString& title)
{
    const int answer = services_.prompter.message(text, style, title);
    stopWhenUnloaded();
    return answer;
}

void StartUp::stopWhenUnloaded() const
{
    if (controls_.frame.isUnloaded())
        throw WindowUnloaded {};
}

bool StartUp::exists(const ToolPath& file) const
{
    return file.configured && kit::FileExists(services_.paths, file.path);
}

QString StartUp::read(const ToolPath& file, const QString& section, const QString& key)
{
    return file.configured ? services_.ini.ReadIni(section, key, file.path) : QString();
}

void StartUp::reportMissing(const QString& path)
{
    message(cannotOpenText(path), kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
}

void StartUp::readIdentity()
{
    ProgramState& state = services_.state;
    const kit::Identity identity = services_.identity();
    state.UserName = identity.userName;
    state.ComputerName = identity.computerName;
    state.SystemDir = identity.systemFolder;
    // The last of the three calls reports the system folder's length.
    state.LastResultText = QString::number(state.SystemDir.size());
}

void StartUp::setTopMost()
{
    const bool topMost = services_.settings.readBoolean(setting::WindowTopMost);
    controls_.frame.setTopMost(topMost);
    controls_.menus.FensterFE->setChecked(topMost);
}

void StartUp::readMenuChecks()
{
    QuilmarSettings& settings = services_.settings;
    run([&] { controls_.menus.user_scan->setChecked(settings.readBoolean(setting::UserScan)); });
    run([&] { controls_.menus.online_Versions_check->setChecked(settings.readBoolean(setting::VersionCheck)); });
    run([&] { controls_.menus.VM_Control_check->setChecked(settings.readBoolean(setting::VmControl)); });
    run([&] { controls_.menus.cmd_check_online_update->setChecked(settings.readBoolean(setting::OnlineUpdateMenu)); });
    run([&] { setValue(*controls_.flash.Combo6, settings.readText(setting::Series)); });
    run([&] { selectEntry(*controls_.panel.Tester_ID, settings.readText(setting::TesterAddress), Qt::CaseInsensitive); });
    run([&] { services_.state.EditorPath = settings.readText(setting::Editor); });
}

StartUpEnd StartUp::runtimeIniMissing(const QString& path)
{
    setDefaultPointer();
    const int answer = message(cannotOpenText(path), kit::BoxStyle::OkCancel + kit::BoxStyle::Critical,
                               u"CORVANE kann nicht gefunden werden."_s);
    if (answer != kit::BoxButton::Ok)
        return end(StartUpEnd::Unconfigured);
    run([&] { steps_.windows.ShowPathSettings(); });
    message(u"...starten Sie die Anwendung jetzt neu!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Information,
            QString());
    // The start-up's own end: this shutdown unloads the window.
    runner_.run(kit::descriptionForm(), [&] { shutdown_.closeProgram(); });
    return end(StartUpEnd::RestartAfterPathSettings);
}

void StartUp::writeRuntimeFolders(const QString& runtimeIni)
{
    const std::optional<RuntimeFolders> folders = runtimeFolders(runtimeIni);
    if (!folders) {
        message(runtimeIni + lineBreak + u"liegt in keinem Ordner BIN: EcuPath, SimulationPath und TracePath bleiben, wie sie sind."_s,
                kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
        return;
    }
    kit::IniAccess& ini = services_.ini;
    run([&] { ini.WriteIni(configuration, u"EcuPath"_s, folders->root + u"ECU"_s, runtimeIni); });
    run([&] { ini.WriteIni(configuration, u"SimulationPath"_s, folders->root + u"SIM"_s, runtimeIni); });
    run([&] { ini.WriteIni(configuration, u"TracePath"_s, folders->root + u"TRACE"_s, runtimeIni); });
}

void StartUp::readRuntimeSwitches(const QString& runtimeIni)
{
    kit::IniAccess& ini = services_.ini;
    InterfacePanelSteps& panel = steps_.panel;
    run([&] {
        setAndRun(*controls_.panel.APItrc_Value, ini.ReadIni(configuration, u"APITrace"_s, runtimeIni),
                  [&] { panel.APItrc_Value_Click(); });
    });
    run([&] {
        setAndRun(*controls_.panel.IfhTrc_Value, ini.ReadIni(configuration, u"IfhTrace"_s, runtimeIni),
                  [&] { panel.IfhTrc_Value_Click(); });
    });
    run([&] {
        setAndRun(*controls_.panel.Combo_RetryComm, ini.ReadIni(configuration, u"RetryComm"_s, runtimeIni),
                  [&] { panel.Combo_RetryComm_Click(); });
    });
}

void StartUp::fillInterfaceList(const QString& runtimeIni)
{
    const std::optional<RuntimeFolders> folders = runtimeFolders(runtimeIni);
    services_.state.FilePath = folders ? folders->bin : QString();
    controls_.panel.Combo1->clear();
    // Without a BIN folder no handler library can be found.
    const QStringList names = folders ? services_.catalogue.interfacesIn(folders->bin) : QStringList();
    controls_.panel.Combo1->addItems(names);
    sortEntries(*controls_.panel.Combo1);
    setValue(*controls_.panel.Combo1, names.contains(obdInterface) ? obdInterface : QString());
}

void StartUp::showFlashSwitches()
{
    const ToolPath flashIni = services_.tools.app(u"SPARLINT.INI"_s);
    services_.state.FilePath = flashIni.path;
    for (int index = 0; index < 4; ++index) {
        run([&] {
            const bool on = read(flashIni, u"EINSTELLUNGEN"_s, aifKeys[index]) == u"ON"_s;
            controls_.flash.AIF[index]->setToolTip(aifKeys[index] + (on ? u" = ON"_s : u" = OFF"_s));
            controls_.flash.AIF[index]->setLedcolor(on ? 1 : 0);
        });
    }
}

void StartUp::readToolSettings(const ToolPath& runtimeIni)
{
    ProgramState& state = services_.state;
    ToolFolderTable& tools = services_.tools;

    const ToolPath canIni = runtimeIni.beside(u"Can32.ini"_s);
    if (exists(canIni))
        state.Can32IniPath = canIni.path;

    const ToolPath toolSet = toolSetIni(tools);
    state.FilePath = toolSet.path;
    if (exists(toolSet)) {
        run([&] {
            setValue(*controls_.flash.Multiinstanz_Check,
                     read(toolSet, u"KONFIGURATION"_s, u"MULTIINSTANZ"_s).toUpper() == u"Y"_s);
        });
    } else {
        reportMissing(toolSet.path);
    }

    const ToolPath codingIni = tools.app(u"FERLIN.INI"_s);
    state.FilePath = codingIni.path;
    QString codingFormat;
    if (exists(codingIni)) {
        run([&] { controls_.flash.Text1->setText(read(codingIni, u"Kennfeldprog"_s, u"ZBNUMMER"_s)); });
        run([&] { codingFormat = read(codingIni, u"SETUP"_s, u"CabdFormat"_s); });
    } else {
        reportMissing(codingIni.path);
    }

    const ToolPath flashIni = tools.app(u"SPARLINT.INI"_s);
    state.FilePath = flashIni.path;
    if (!exists(flashIni))
        reportMissing(flashIni.path);
    QString flashFormat;
    run([&] { flashFormat = read(flashIni, u"Einstellungen"_s, u"CabdFormat"_s); });

    run([&] {
        const bool komfort = codingFormat.toUpper() == u"IPO"_s || flashFormat.toUpper() == u"IPO"_s;
        setValue(komfort ? *controls_.flash.Option1 : *controls_.flash.Option2, true);
        controls_.flash.Text1->setEnabled(controls_.flash.Option2->isChecked());
    });

    state.FileText.clear();
    const ToolPath vexaIni = runtimeIni.beside(u"xvexac.ini"_s);
    if (exists(vexaIni)) {
        run([&] {
            const bool highSpeed = read(vexaIni, u"InterfacePara"_s, u"SJW"_s) == u"0x01;"_s;
            setValue(*controls_.panel.Combo7, highSpeed ? u"HIGHSPEED"_s : u"LOWSPEED"_s);
        });
    }
}

void StartUp::mergeProgramData()
{
    ProgramState& state = services_.state;
    state.FilePath = kit::joinPath(services_.programFolder, datafile::FileName);
    state.FileText.clear();
    if (!kit::FileExists(services_.paths, state.FilePath)) {
        reportMissing(state.FilePath);
        return;
    }
    const QString dataFile = state.FilePath;
    state.Data[1] = controls_.flash.Combo6->currentText();
    controls_.flash.Combo6->clear();
    state.Data[2] = controls_.panel.Combo1->currentText();
    QStringList series;
    QStringList interfaces;
    run([&] { series = datafile::listItems(services_.ini.ReadIni(datafile::LoadData, datafile::Series, dataFile)); });
    run([&] { interfaces = datafile::listItems(services_.ini.ReadIni(datafile::LoadData, datafile::Interfaces, dataFile)); });

    run([&] {
        for (const QString& name : interfaces) {
            if (controls_.panel.Combo1->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                controls_.panel.Combo1->addItem(name);
        }
        sortEntries(*controls_.panel.Combo1);
    });
    run([&] { controls_.flash.Combo6->addItems(series); });
    run([&] { setValue(*controls_.flash.Combo6, state.Data[1]); });
    run([&] { setValue(*controls_.panel.Combo1, state.Data[2]); });
}

StartUpEnd StartUp::end(StartUpEnd how)
{
    setDefaultPointer();
    return how;
}

}
