/*
 * Builds, for main-window tests, a small installation under a temporary folder mapped as drive C:,
 * together with the collaborators the main window needs. MainWindowSetup writes the installation's
 * INI and data files in its constructor and holds the real and recording services as members.
 * makeForm then builds the form, the panel and flash start-ups, and the MainWindowCore that ties
 * them together. RecordingProcedures and the fake clock append to one shared Log, so tests can
 * check the order of procedures, event rounds and the program's end.
 */
#pragma once

#include "common/ini/IniAccess.h"
#include "common/trace/TraceWriter.h"
#include "core/api/JobInterface.h"
#include "core/forms/ProgramEnd.h"
#include "core/mainwindow/Form1.h"
#include "core/mainwindow/MainWindowCore.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/ownwindows/OwnWindows.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/ApplicationCursor.h"
#include "core/register/UserRegister.h"
#include "core/startup/StartUp.h"
#include "core/state/IniOptions.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/windows/SettingsWindows.h"
#include "interface/catalogue/HandlerCatalogue.h"
#include "interface/startup/PanelStartUp.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/PathMapper.h"
#include "platform/registry/RegistryFile.h"
#include "platform/settings/IniSettingsStore.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHostProbe.h"
#include "tests/support/FakeJobLibrary.h"
#include "tests/support/FakeSerialPorts.h"
#include "tests/support/RecordingHtmlDialog.h"
#include "tests/support/RecordingProcessStarter.h"
#include "tests/support/RecordingShellOpener.h"
#include "tests/support/ScriptedPrompter.h"
#include "tools/files/ToolFiles.h"
#include "tools/flash/AifSwitches.h"
#include "tools/flash/FlashStartUp.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quilmar::test {

// What happened, in order: the procedures run, the suite's programs closed,
// rounds of events during waits, the program's end.
using Log = std::vector<std::string>;

// Stands in for the procedures behind four interfaces by appending each call's name to the shared
// log. Combo1_Click and FixComPort can also run an action that a test sets, and
// check_online_update answers with updateAccepted.
class RecordingProcedures : public InterfacePanelSteps,
                            public InterfaceShutdown,
                            public BatchRunTimer,
                            public CoreWindows {
public:
    // Keeps only a reference to the log, so the log must outlive this object; in MainWindowSetup,
    // log is declared before procedures.
    explicit RecordingProcedures(Log& log) : log_(log) {}

    void Combo1_Click() override
    {
        log_.push_back("Combo1_Click");
        if (onCombo1Click)
            onCombo1Click();
    }
    void Combo2_Click() override { log_.push_back("Combo2_Click"); }
    void FixComPort() override
    {
        log_.push_back("FixComPort");
        if (onFixComPort)
            onFixComPort();
    }
    void APItrc_Value_Click(const kit::ValueOrigin&) override { log_.push_back("APItrc_Value_Click"); }
    void IfhTrc_Value_Click(const kit::ValueOrigin&) override { log_.push_back("IfhTrc_Value_Click"); }
    void Combo_RetryComm_Click(const kit::ValueOrigin&) override { log_.push_back("Combo_RetryComm_Click"); }
    bool check_online_update() override
    {
        log_.push_back("check_online_update");
        return updateAccepted;
    }
    // Logs the call and reports success without doing anything else.
    bool fktUPDATE() override
    {
        log_.push_back("fktUPDATE");
        return true;
    }
    void Timer3_Timer() override { log_.push_back("Timer3_Timer"); }
    void ShowTipWindow(TipRequest request) override
    {
        // Start-up and menu requests log different names, so tests can tell them apart.
        log_.push_back(request == TipRequest::StartUp ? "ShowTipWindow" : "ShowTipWindow from the menu");
    }
    void ShowPathSettings() override { log_.push_back("ShowPathSettings"); }
    void ShowRuntimeErrorExplanation(const QString& code) override
    {
        log_.push_back("ShowRuntimeErrorExplanation(" + code.toStdString() + ")");
    }
    void ShowOnlineUserInfo() override { log_.push_back("ShowOnlineUserInfo"); }
    void ShowAbout() override { log_.push_back("ShowAbout"); }
    void UnloadPathSettings() override { log_.push_back("UnloadPathSettings"); }
    void UnloadObdSettings() override { log_.push_back("UnloadObdSettings"); }

    // What check_online_update returns; it stays false unless a test sets it.
    bool updateAccepted = false;
    std::function<void()> onFixComPort;
    // The interface selection waits; what runs during its waits.
    std::function<void()> onCombo1Click;

private:
    Log& log_;
};

// Whether a batch run is watched, as the batch watch keeps it.
class StateBatchRunning : public BatchRunning {
public:
    explicit StateBatchRunning(const ProgramState& state) : state_(state) {}

    // Reads BatchRun from the shared ProgramState on each call, so changes to that state are seen
    // at once.
    bool batchRunGoing() const override { return state_.BatchRun; }

private:
    const ProgramState& state_;
};

// A small installation on drive C: of a temporary folder, the main window
// over it, and every collaborator either real (INI files, settings store,
// tool-folder table, handler catalogue) or recording.
class MainWindowSetup {
public:
    // Hooks event rounds into the log, then writes the installation. quilmar.ini lists folders
    // under INI file names, quilmar.dat lists interfaces and series, and the tool folders get
    // their INI files. Every file goes through write, so it gets CR LF line ends and its folder is
    // created first.
    MainWindowSetup()
    {
        clock.onEvents = [this] { log.push_back("events"); };
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nsparlint.ini=C:\\SPARLINT\\BIN\nFERLIN.INI=C:\\SPARLINT\\BIN\n"
              "RIGBOX32.INI=C:\\CORVANE\\BIN\n[Tool]\nWfxUser.dat=C:\\DATA\n");
        write("C:\\QUILMAR\\quilmar.dat", "[load-data]\nInterface=STD:CAN,KBUS,\nBaureihen=E60,K40,\n");
        write("C:\\CORVANE\\BIN\\corvane.ini", "[Configuration]\nInterface=STD:OBD\nAPITrace=9\nIfhTrace=1\nRetryComm=1\n");
        // Empty files, written only so that these libraries exist in the folder.
        for (const char* library : {"CAN32.dll", "XRemot32.dll", "OBD32.dll"})
            write(std::string("C:\\CORVANE\\BIN\\") + library, "");
        write("C:\\CORVANE\\BIN\\Can32.ini", "[Tester_0]\nOSEK_ECU=0xF1\n");
        write("C:\\CORVANE\\BIN\\rigbox32.ini", "[KONFIGURATION]\nMULTIINSTANZ=y\n");
        write("C:\\CORVANE\\BIN\\XvexaC.ini", "[InterfacePara]\nSJW=0x02;\n");
        write("C:\\SPARLINT\\BIN\\SPARLINT.INI",
              "[EINSTELLUNGEN]\nAIF_SCHREIBEN_NACH_DATEN=ON\nAIF_SCHREIBEN_NACH_PROGRAMM=on\nEXPERT_MIT_AIF=OFF\n"
              "KOMFORT_MIT_AIF=ON\nCabdFormat=IPS\n");
        write("C:\\SPARLINT\\BIN\\FERLIN.INI", "[Kennfeldprog]\nZBNUMMER=0012345\n[SETUP]\nCabdFormat=ipo\n");
        // Three users with computer names; the tester section with WS01 matches identity below.
        write("C:\\DATA\\WfxUser.dat", "[colleague]\nRechner_Name=WS02\n[tester]\nRechner_Name=WS01\n[other]\nRechner_Name=WS03\n");
    }

    ~MainWindowSetup()
    {
        // Destroys the objects made by makeForm in the reverse order of building them, before the
        // cursor loop; the other members are still alive at this point.
        core.reset();
        flashStartUp.reset();
        aif.reset();
        panelStartUp.reset();
        form.reset();
        // Leaves no override cursor behind for the next test.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // Hands out references to members, so the returned services stay valid only while this setup
    // lives. The two lambdas log CloseToolWindows and return the current identity.
    MainWindowServices services()
    {
        return {state, prompter, paths, ini, settings, trace, clock, tools, users, shell, programEnd,
                processes, registry, hostProbe, serialPorts, files, htmlDialog, jobs, [this] { log.push_back("CloseToolWindows"); },
                [this] { return identity; }, developers, QStringLiteral("C:\\QUILMAR"), settingsWindows};
    }

    Form1::Services formServices() { return {prompter, paths, programEnd}; }

    OwnWindows::Services ownWindowsServices()
    {
        return {state, prompter, paths, ini, settings, trace, tools, users, shell, programEnd, processes, registry,
                QStringLiteral("C:\\QUILMAR"), settingsWindows};
    }

    // The main window and the core that runs its start-up and shutdown over
    // the recording procedures; the panels are filled as the program fills them.
    Form1& makeForm()
    {
        // Built in dependency order: the panel start-up and AifSwitches need the form,
        // flashStartUp needs aif, and core needs all of them.
        form = std::make_unique<Form1>(formServices());
        panelStartUp = std::make_unique<PanelStartUp>(
            PanelStartUp::Services {state, paths, ini, settings, catalogue}, form->interfacePanel(), procedures);
        aif = std::make_unique<AifSwitches>(toolFiles, tools, form->AIF);
        flashStartUp = std::make_unique<FlashStartUp>(FlashStartUp::Services {state, settings, tools, toolFiles},
                                                      form->flashOptions(), *aif);
        // procedures fills four of the MainWindowSteps slots and batchRunning fills one more.
        core = std::make_unique<MainWindowCore>(
            services(), *form,
            MainWindowSteps {procedures, *panelStartUp, *flashStartUp, procedures, procedures, batchRunning, procedures});
        return *form;
    }

    // Maps a C: path to its place under temp/c through paths.
    std::filesystem::path native(const std::string& windowsPath) const { return paths.toNative(windowsPath); }

    // Writes a file in Windows form, lines ended by CR LF.
    void write(const std::string& windowsPath, const std::string& text)
    {
        // Example: "a\nb" becomes the bytes a, CR, LF, b.
        std::string bytes;
        for (char c : text)
            bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const std::filesystem::path file = native(windowsPath);
        std::filesystem::create_directories(file.parent_path());
        kit::test::writeFile(file, bytes);
    }

    std::string read(const std::string& windowsPath) const { return kit::test::readFile(native(windowsPath)); }

    void remove(const std::string& windowsPath) { std::filesystem::remove(native(windowsPath)); }

    std::optional<std::string> iniValue(const std::string& windowsPath, const std::string& section, const std::string& key) const
    {
        return kit::ini::read(native(windowsPath), section, key);
    }

    // Section names of WfxUser.dat, which the constructor seeds with colleague, tester and other.
    std::vector<std::string> registeredUsers() const { return kit::ini::sectionNames(native("C:\\DATA\\WfxUser.dat")); }

    // Lets what waits for the end of the running commands happen.
    static void finishCommands()
    {
        // Runs two rounds of pending events, so work queued during the first round also gets a
        // round.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    static bool hourglassShown() { return QGuiApplication::overrideCursor() != nullptr; }

    // Members are built in declaration order, and later ones take earlier ones by reference. For
    // example, paths needs temp, ini needs paths, trace and state, and users needs tools and ini,
    // so moving a member above the ones it uses breaks construction.
    ApplicationCursor cursor;
    kit::test::TempFolder temp;
    // Only drive C: is mapped, to the c folder under temp.
    kit::PathMapper paths {{{"C:", temp / "c"}}};
    ProgramState state;
    kit::test::ScriptedPrompter prompter;
    kit::TraceWriter trace {temp / "c" / "QUILMAR"};
    kit::IniAccess ini {prompter, paths, quilmarIniOptions(trace, state)};
    kit::IniSettingsStore store {temp / "settings"};
    QuilmarSettings settings {store, prompter};
    kit::FakeClock clock;
    ToolFolderTable tools {ini, QStringLiteral("C:\\QUILMAR")};
    kit::PathProbe probe {std::chrono::seconds(2)};
    UserRegister users {tools, paths, probe, ini.refusals()};
    kit::RecordingShellOpener shell;
    HandlerCatalogue catalogue {paths};
    Log log;
    RecordingProcedures procedures {log};
    // Ending the program only appends "program end" to the log.
    ProgramEnd programEnd {[this] { log.push_back("program end"); }};
    kit::RecordingProcessStarter processes;
    kit::RegistryFile registry {temp / "registry.reg"};
    kit::test::FakeHostProbe hostProbe;
    kit::test::FakeSerialPorts serialPorts;
    kit::NativeFileOperations files {paths};
    kit::test::RecordingHtmlDialog htmlDialog;
    kit::test::FakeJobLibrary jobLibrary;
    JobInterface jobs {jobLibrary, trace, state};
    kit::Identity identity {QStringLiteral("tester"), QStringLiteral("WS01"), QStringLiteral("C:\\WINDOWS\\system32")};
    // Empty unless a test adds names.
    QStringList developers;
    SettingsWindows settingsWindows {{state, prompter, paths, ini, settings, trace, QStringLiteral("C:\\QUILMAR")}};
    StateBatchRunning batchRunning {state};
    ToolFiles toolFiles {ini, prompter, paths};
    std::unique_ptr<Form1> form;
    std::unique_ptr<PanelStartUp> panelStartUp;
    std::unique_ptr<AifSwitches> aif;
    std::unique_ptr<FlashStartUp> flashStartUp;
    std::unique_ptr<MainWindowCore> core;
};

class MainWindowFixture : public testing::Test, public MainWindowSetup {};

}
