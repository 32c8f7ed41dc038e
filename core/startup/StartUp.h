#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "core/startup/FlashOptionsStartUp.h"
#include "core/startup/InterfacePanelStartUp.h"
#include "core/startup/InterfacePanelSteps.h"
#include "core/startup/StartUpStatements.h"
#include "core/windowframe/MainWindowFrame.h"
#include "core/windows/CoreWindows.h"
#include "platform/identity/Identity.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {
class FileOperations;
class IniAccess;
class PathMapper;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class QuilmarSettings;
class Shutdown;
class ToolFolderTable;
struct ProgramState;
struct ToolPath;

// How a start-up ended.
enum class StartUpEnd {
    Normal,                    // every step ran; the window opens configured
    UpdateAccepted,            // the user agreed to update; the window opens
    ProgramIniMissing,         // quilmar.ini is missing; the program ends
    Unconfigured,              // no runtime INI, Cancel; the window opens
    RestartAfterPathSettings,  // no runtime INI, OK: path settings, then the program ends
    ShutDownMeanwhile,         // a shutdown ran inside a step's box or wait; nothing after it ran
};

// The controls the start-up switches itself; the other subsystems fill
// their panels through StartUpSteps.
struct StartUpControls {
    MainWindowFrame& frame;
    MenuControls& menus;
    QToolButton& Test; // developer test button
};

// What the start-up runs of the interface panel, the flash options, the
// configurator's own windows, the version check and the user count.
struct StartUpSteps {
    InterfacePanelSteps& panel;
    InterfacePanelStartUp& panelStartUp;
    FlashOptionsStartUp& flashStartUp;
    CoreWindows& windows;
    // The tool-version check and one count of the registered users.
    std::function<void()> versionCheck;
    std::function<void()> userCount;
};

// The main window's load event: reads the identity, the per-user settings and
// the INI files of the runtime and the suite's tools, fills the window's
// menus, lists and switches, keeps the runtime's folders in order and runs
// the interface selection for the preset interface. Runs again on the open
// window for "&Rekonfigurieren". A failing statement is reported and the
// start-up goes on with the next one; the mouse pointer is the default again
// at every end. Events run inside many steps (boxes, waits); when a step
// returns to find the window unloaded, the program is ending and the
// start-up stops there.
class StartUp : private StartUpStatements {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        kit::TraceWriter& trace;
        ToolFolderTable& tools;
        kit::FileOperations& files;
        // Who and where the program runs, asked anew at every start-up.
        std::function<kit::Identity()> identity;
        // Windows user names (upper case) that see the developer test button.
        QStringList developerUsers;
        QString programFolder; // Windows form
    };

    StartUp(const Services& services, const StartUpControls& controls, const StartUpSteps& steps, Shutdown& shutdown);

    StartUpEnd Form_Load();

private:
    StartUpEnd steps();
    // A statement, or a box, of the start-up; each stops it when the window
    // was unloaded meanwhile.
    bool run(const std::function<void()>& statement) override;
    int message(const QString& text, int style, const QString& title);
    void stopWhenUnloaded() const;
    bool exists(const ToolPath& file) const;
    void reportMissing(const QString& path) override;
    void readIdentity();
    void setTopMost();
    void readMenuChecks();
    StartUpEnd runtimeIniMissing(const QString& path);
    void writeRuntimeFolders(const QString& runtimeIni);
    void readToolSettings(const ToolPath& runtimeIni);
    void mergeProgramData();
    StartUpEnd end(StartUpEnd how);

    Services services_;
    StartUpControls controls_;
    StartUpSteps startUpSteps_;
    Shutdown& shutdown_;
    kit::StepRunner steps_;
};

}
