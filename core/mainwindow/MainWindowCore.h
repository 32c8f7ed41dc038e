#pragma once

#include "core/mainwindow/BatchRunTimer.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/shutdown/BatchRunning.h"
#include "core/shutdown/InterfaceShutdown.h"
#include "core/shutdown/UnloadMode.h"
#include "core/startup/FlashOptionsStartUp.h"
#include "core/startup/InterfacePanelStartUp.h"
#include "core/startup/InterfacePanelSteps.h"
#include "core/versions/VersionReader.h"
#include "core/windows/CoreWindows.h"

#include <QObject>

#include <memory>

namespace quilmar {

class Form1;
class FrameCommands;
class IniFileMenu;
class Shutdown;
class StartUp;
class StatusPanelClick;
class UpdateMenu;
class UserCount;
class VersionCheck;

// What the configurator core runs of the interface panel, the launchers and
// its own windows.
struct MainWindowSteps {
    InterfacePanelSteps& panel;
    InterfacePanelStartUp& panelStartUp;
    FlashOptionsStartUp& flashStartUp;
    InterfaceShutdown& panelShutdown;
    BatchRunTimer& batch;
    BatchRunning& batchRunning;
    CoreWindows& windows;
};

// The main window's life and its own commands: the start-up, the shutdown
// with every way of closing, the timers, the status bar's clicks, the
// version check, the user count, the INI-file menu, the editor choice and
// the main window's other own menu items. Core's front: it builds its
// classes and each one's own services from the whole set.
class MainWindowCore : public QObject {
public:
    MainWindowCore(const MainWindowServices& services, Form1& form, const MainWindowSteps& steps);
    ~MainWindowCore() override;

    // "&Rekonfigurieren": the start-up again on the open window.
    void Form1_Reconfig_Click();

    // A request to close the main window; returns whether it was cancelled.
    // The close box, the desktop session's end and SIGTERM come here.
    bool requestClose(UnloadMode mode);

    // "&Tips und Tricks": switches the tips at start-up on and shows them.
    void open_tipsundtricks_Click();

    // The load event's start-up, which main runs once the event loop runs.
    StartUp& startUp() { return *startUp_; }
    Shutdown& shutdown() { return *shutdown_; }

private:
    void connectHandlers();

    MainWindowServices services_;
    Form1& form_;
    MainWindowSteps steps_;
    FileVersionReader versionReader_;
    std::unique_ptr<Shutdown> shutdown_;
    std::unique_ptr<StartUp> startUp_;
    std::unique_ptr<VersionCheck> versionCheck_;
    std::unique_ptr<UserCount> userCount_;
    std::unique_ptr<FrameCommands> commands_;
    std::unique_ptr<StatusPanelClick> panelClick_;
    std::unique_ptr<UpdateMenu> updateMenu_;
    std::unique_ptr<IniFileMenu> iniMenu_;
};

}
