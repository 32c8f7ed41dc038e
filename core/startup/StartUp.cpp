/*
 * Runs the main window's start-up as one sequence of statements, each through run, so a failing
 * one is reported by the StepRunner and the next still runs. After every statement and every box,
 * stopWhenUnloaded throws WindowUnloaded when a shutdown has unloaded the window meanwhile.
 * Form_Load catches it and returns ShutDownMeanwhile, so no later step touches the closed window.
 * The panel and flash-option helpers get this StartUp as their StartUpStatements and so report
 * through the same run and reportMissing. Every exit goes through end, which restores the default
 * pointer.
 */
#include "core/startup/StartUp.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "common/trace/TraceWriter.h"
#include "core/helpers/CannotOpen.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/MousePointer.h"
#include "core/shutdown/Shutdown.h"
#include "core/startup/RuntimeFolders.h"
#include "core/state/DataFile.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "platform/files/FileOperations.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"

#include <QAction>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// Separates a path from its explanation in the start-up's boxes.
const QString lineBreak = u"\n\r"_s;
const QString configuration = u"Configuration"_s;

// A step found the main window unloaded: a shutdown ran inside one of its
// boxes or waits (SIGTERM, the session's end), so nothing after it may run.
struct WindowUnloaded {};

}

StartUp::StartUp(const Services& services, const StartUpControls& controls, const StartUpSteps& steps,
                 Shutdown& shutdown)
    : services_(services)
    , controls_(controls)
    , startUpSteps_(steps)
    , shutdown_(shutdown)
    , steps_(services.prompter, services.trace)
{
}

StartUpEnd StartUp::Form_Load()
{
    try {
        return steps();
    } catch (const WindowUnloaded&) {
        // Thrown by stopWhenUnloaded right after the step or box during which the shutdown ran.
        return end(StartUpEnd::ShutDownMeanwhile);
    }
}

StartUpEnd StartUp::steps()
{
    ProgramState& state = services_.state;
    InterfacePanelSteps& panel = startUpSteps_.panel;
    InterfacePanelStartUp& panelStartUp = startUpSteps_.panelStartUp;
    FlashOptionsStartUp& flashStartUp = startUpSteps_.flashStartUp;
    QuilmarSettings& settings = services_.settings;

    setHourglass();
    // Cleared before the first step, so a Yes to the batch question in an earlier run does not
    // carry into a reconfiguration.
    state.BatchRunExit = false;
    run([&] { readIdentity(); });

    // Trace file 1 starts empty with every start-up.
    run([&] {
        const QString trace1 = QString::fromStdString(services_.trace.traceFile(1).string());
        if (kit::FileExists(services_.paths, trace1))
            services_.files.deleteFile(trace1);
    });
    // Compared in upper case, because developerUsers holds the names upper-cased.
    run([&] { controls_.Test.setVisible(services_.developerUsers.contains(kit::text::upperCase(state.UserName))); });

    run([&] { controls_.menus.cmd_check_online_update->setChecked(settings.readBoolean(setting::OnlineUpdateAtStart)); });
    // This check, just read from OnlineUpdateAtStart, decides the update question; readMenuChecks
    // later sets the same item from OnlineUpdateMenu.
    if (controls_.menus.cmd_check_online_update->isChecked()) {
        bool updating = false;
        run([&] { updating = startUpSteps_.windows.check_online_update(); });
        // Agreeing to the update ends the start-up before the top-most setting and any INI file is
        // read.
        if (updating)
            return end(StartUpEnd::UpdateAccepted);
    }
    run([&] { setTopMost(); });

    state.FilePath = kit::joinPath(services_.programFolder, u"quilmar.INI"_s);
    state.FileText.clear();
    if (!kit::FileExists(services_.paths, state.FilePath)) {
        message(cannotOpenText(state.FilePath) + lineBreak + u"Installieren Sie die Anwendung neu."_s,
                kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        // The program's own unload, so neither the batch question nor the shutdown steps run.
        shutdown_.unloadMainWindow();
        return end(StartUpEnd::ProgramIniMissing);
    }
    readMenuChecks();

    // A runtime INI that is missing or not configured sends the user to the path settings instead
    // of reading it.
    const ToolPath runtimeIni = services_.tools.app(toolfile::RuntimeIniKey, toolfile::RuntimeIniName);
    state.FilePath = runtimeIni.path;
    if (!exists(runtimeIni))
        return runtimeIniMissing(runtimeIni.path);
    writeRuntimeFolders(runtimeIni.path);
    panelStartUp.readRuntimeSwitches(runtimeIni.path, *this);
    panelStartUp.fillInterfaceList(runtimeIni.path, *this);
    flashStartUp.showFlashSwitches(*this);
    readToolSettings(runtimeIni);
    mergeProgramData();

    // Run only after the interface list is filled and extended from the data file.
    run([&] { panel.Combo1_Click(); });
    run([&] { panel.Combo2_Click(); });
    run([&] { startUpSteps_.versionCheck(); });
    run([&] { startUpSteps_.userCount(); });

    // Only the value 1 opens the tip window.
    run([&] {
        if (settings.readCheckBox(setting::ShowTipsAtStartup) == 1)
            startUpSteps_.windows.ShowTipWindow(TipRequest::StartUp);
    });
    return end(StartUpEnd::Normal);
}

bool StartUp::run(const std::function<void()>& statement)
{
    // The unload check follows even when the statement failed.
    const bool ran = steps_.run(kit::descriptionForm(), statement);
    stopWhenUnloaded();
    return ran;
}

// Every box of the start-up goes through here, because events, a shutdown among them, can run
// while it is open.
int StartUp::message(const QString& text, int style, const QString& title)
{
    const int answer = services_.prompter.message(text, style, title);
    stopWhenUnloaded();
    return answer;
}

void StartUp::stopWhenUnloaded() const
{
    // Thrown outside the StepRunner, since run calls this after the runner returns, so it reaches
    // Form_Load.
    if (controls_.frame.isUnloaded())
        throw WindowUnloaded {};
}

bool StartUp::exists(const ToolPath& file) const
{
    // An entry that is not configured counts as missing even when a file lies at its path.
    return file.configured && kit::FileExists(services_.paths, file.path);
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
    // The same value sets the window and the menu check, so both agree.
    controls_.frame.setTopMost(topMost);
    controls_.menus.FensterFE->setChecked(topMost);
}

void StartUp::readMenuChecks()
{
    QuilmarSettings& settings = services_.settings;
    // Each menu check is its own statement, so one failing read leaves the others set.
    const auto check = [&](QAction& item, const Setting& setting) {
        run([&] { item.setChecked(settings.readBoolean(setting)); });
    };
    check(*controls_.menus.user_scan, setting::UserScan);
    check(*controls_.menus.online_Versions_check, setting::VersionCheck);
    check(*controls_.menus.VM_Control_check, setting::VmControl);
    check(*controls_.menus.cmd_check_online_update, setting::OnlineUpdateMenu);
    startUpSteps_.flashStartUp.showSeries(*this);
    startUpSteps_.panelStartUp.showTesterAddress(*this);
    run([&] { services_.state.EditorPath = settings.readText(setting::Editor); });
}

StartUpEnd StartUp::runtimeIniMissing(const QString& path)
{
    setDefaultPointer();
    const int answer = message(cannotOpenText(path), kit::BoxStyle::OkCancel + kit::BoxStyle::Critical,
                               u"CORVANE kann nicht gefunden werden."_s);
    // Any answer but OK opens the window unconfigured.
    if (answer != kit::BoxButton::Ok)
        return end(StartUpEnd::Unconfigured);
    run([&] { startUpSteps_.windows.ShowPathSettings(); });
    message(u"...starten Sie die Anwendung jetzt neu!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Information,
            QString());
    // The start-up's own end: this shutdown unloads the window.
    steps_.run(kit::descriptionForm(), [&] { shutdown_.closeProgram(); });
    return end(StartUpEnd::RestartAfterPathSettings);
}

void StartUp::writeRuntimeFolders(const QString& runtimeIni)
{
    const std::optional<RuntimeFolders> folders = runtimeFolders(runtimeIni);
    // Without a BIN folder the three paths are not written, and the start-up goes on with the
    // switches.
    if (!folders) {
        message(runtimeIni + lineBreak + u"liegt in keinem Ordner BIN: EcuPath, SimulationPath und TracePath bleiben, wie sie sind."_s,
                kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
        return;
    }
    kit::IniAccess& ini = services_.ini;
    // The root keeps its trailing separator: for C:\CORVANE\BIN\corvane.ini, EcuPath becomes
    // C:\CORVANE\ECU.
    run([&] { ini.WriteIni(configuration, u"EcuPath"_s, folders->root + u"ECU"_s, runtimeIni); });
    run([&] { ini.WriteIni(configuration, u"SimulationPath"_s, folders->root + u"SIM"_s, runtimeIni); });
    run([&] { ini.WriteIni(configuration, u"TracePath"_s, folders->root + u"TRACE"_s, runtimeIni); });
}

void StartUp::readToolSettings(const ToolPath& runtimeIni)
{
    ProgramState& state = services_.state;
    const ToolPath canIni = runtimeIni.beside(u"Can32.ini"_s);
    // Can32IniPath keeps its earlier value when Can32.ini is not beside the runtime INI.
    if (exists(canIni))
        state.Can32IniPath = canIni.path;
    startUpSteps_.flashStartUp.readToolSettings(*this);
    state.FileText.clear();
    startUpSteps_.panelStartUp.showCanSpeed(runtimeIni, *this);
}

void StartUp::mergeProgramData()
{
    ProgramState& state = services_.state;
    state.FilePath = kit::joinPath(services_.programFolder, datafile::FileName);
    state.FileText.clear();
    // A missing data file is reported, and the series and interface lists stay as the runtime
    // filled them.
    if (!kit::FileExists(services_.paths, state.FilePath)) {
        reportMissing(state.FilePath);
        return;
    }
    const QString dataFile = state.FilePath;
    QStringList series;
    QStringList interfaces;
    // A failed read leaves its list empty, and the empty list still goes to replaceSeries or
    // addInterfaces.
    run([&] { series = datafile::listItems(services_.ini.ReadIni(datafile::LoadData, datafile::Series, dataFile)); });
    run([&] { interfaces = datafile::listItems(services_.ini.ReadIni(datafile::LoadData, datafile::Interfaces, dataFile)); });
    startUpSteps_.flashStartUp.replaceSeries(series, *this);
    startUpSteps_.panelStartUp.addInterfaces(interfaces, *this);
}

StartUpEnd StartUp::end(StartUpEnd how)
{
    setDefaultPointer();
    return how;
}

}
