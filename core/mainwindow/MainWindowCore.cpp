/*
 * Builds the main window's command classes and wires the form's timers, tool button, status bar,
 * close box and menu items to them. Each class gets its own Services struct, cut from
 * MainWindowServices, plus the form controls or windows it works on. Classes that need one another
 * share references, or reach each other through lambdas that capture this. Every way of closing
 * the window passes through requestClose, which lets Shutdown decide and unload. Handlers are
 * connected only at the end of construction.
 */
#include "core/mainwindow/MainWindowCore.h"

#include "common/errors/StepRunner.h"
#include "core/frame/FrameCommands.h"
#include "core/frame/StatusPanelClick.h"
#include "core/frame/UserCount.h"
#include "core/inimenu/IniFileMenu.h"
#include "core/mainwindow/Form1.h"
#include "core/shutdown/Shutdown.h"
#include "core/startup/StartUp.h"
#include "core/state/Settings.h"
#include "core/update/UpdateMenu.h"
#include "core/versions/VersionCheck.h"
#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "core/windows/SettingsWindows.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace quilmar {

MainWindowCore::MainWindowCore(const MainWindowServices& services, Form1& form, const MainWindowSteps& steps)
    : services_(services)
    , form_(form)
    , steps_(steps)
    , versionReader_(services.prompter, services.paths)
{
    // Shutdown is created first because StartUp and UpdateMenu each take a reference to it.
    shutdown_ = std::make_unique<Shutdown>(
        Shutdown::Services {services_.state, services_.prompter, services_.trace, services_.clock, services_.users,
                            services_.closeToolWindows},
        form, steps.panelShutdown, steps.windows, steps.batchRunning);
    // The last two StartUpSteps lambdas dereference versionCheck_ and userCount_ only when StartUp
    // calls them. Those members are still empty at this point, so StartUp must not run these steps
    // before the constructor returns.
    startUp_ = std::make_unique<StartUp>(
        StartUp::Services {services_.state, services_.prompter, services_.paths, services_.ini, services_.settings,
                           services_.trace, services_.tools, services_.files, services_.identity,
                           services_.developerUsers, services_.programFolder},
        StartUpControls {form, form.menus(), *form.Test},
        StartUpSteps {steps.panel, steps.panelStartUp, steps.flashStartUp, steps.windows,
                      [this] { versionCheck_->Versionscheck(QString()); }, [this] { userCount_->Timer2_Timer(); }},
        *shutdown_);
    versionCheck_ = std::make_unique<VersionCheck>(
        VersionCheck::Services {services_.state, services_.prompter, services_.paths, services_.ini, services_.settings,
                                services_.tools, versionReader_, services_.users, services_.programEnd},
        VersionCheckControls {*form.online_Versions_check, *form.LED2, *form.LED3, *form.LED4, *form.LED5, *form.LED6,
                              *form.LED7, *form.Command1, *form.Command3, *form.Command4, *form.Command7,
                              *form.Command10, *form.Command14});
    userCount_ = std::make_unique<UserCount>(services_.users, services_.settings, *form.user_scan, form.panel(3));
    // The lambdas below capture windows by reference, which binds the CoreWindows object that
    // steps refers to rather than a local variable. They therefore stay usable after the
    // constructor returns.
    CoreWindows& windows = steps.windows;
    commands_ = std::make_unique<FrameCommands>(
        FrameCommands::Services {services_.state, services_.prompter, services_.paths, services_.shell, services_.settings,
                                 services_.trace, [&windows] { windows.ShowPathSettings(); }, services_.programFolder},
        FrameControls {form, *form.FensterFE, *form.Slider1, *form.File1, [&form](bool on) { form.setTopMost(on); }});
    panelClick_ = std::make_unique<StatusPanelClick>(
        form.StatusPanels, *form.user_scan, services_.shell, services_.prompter,
        StatusPanelClick::Targets {[&windows](const QString& code) { windows.ShowRuntimeErrorExplanation(code); },
                                   [&windows] { windows.ShowOnlineUserInfo(); }});
    updateMenu_ = std::make_unique<UpdateMenu>(services_.settings, services_.prompter, *form.cmd_check_online_update,
                                               *shutdown_, windows);
    SettingsWindows& settingsWindows = services_.settingsWindows;
    // The reconfigure callback given to IniFileMenu leads back to Form1_Reconfig_Click, so it and
    // the menu item rerun the same start-up.
    iniMenu_ = std::make_unique<IniFileMenu>(
        IniFileMenu::Services {services_.state, services_.prompter, services_.tools,
                               OpenInEditor(services_.state, services_.processes),
                               [&settingsWindows] { settingsWindows.ShowEditorChoice(); },
                               [this] { Form1_Reconfig_Click(); }, services_.programFolder},
        form);
    // Connection happens last, once every member that a handler dereferences exists.
    connectHandlers();
}

MainWindowCore::~MainWindowCore() = default;

void MainWindowCore::connectHandlers()
{
    // Timer3 goes straight to the batch-run timer taken from steps. None of the classes built here
    // wraps it.
    BatchRunTimer& batch = steps_.batch;
    connect(&form_.Timer1, &QTimer::timeout, this, [this] { commands_->Timer1_Timer(); });
    connect(&form_.Timer2, &QTimer::timeout, this, [this] { userCount_->Timer2_Timer(); });
    connect(&form_.Timer3, &QTimer::timeout, this, [&batch] { batch.Timer3_Timer(); });
    connect(form_.Test, &QToolButton::clicked, this, [this] { commands_->Test_Click(); });
    connect(&form_, &Form1::panelClicked, this, [this](int position) { panelClick_->StatusBar1_PanelClick(position); });
    // The cancel result is dropped. Whether the window stays or unloads is decided inside
    // requestClose, and the form only reports the click.
    connect(&form_, &Form1::closeBoxClicked, this, [this] { requestClose(UnloadMode::CloseBox); });

    // Every handler takes an int. Only edit_ini_Click uses it, passing it on to IniFileMenu.
    MenuDispatch& menus = form_.menuHandlers();
    menus.add(MenuHandler::Form1_Reconfig_Click, [this](int) { Form1_Reconfig_Click(); });
    menus.add(MenuHandler::Beenden_Click, [this](int) { shutdown_->Beenden_Click(); });
    menus.add(MenuHandler::Pfadeinstellungen_Click, [this](int) { commands_->Pfadeinstellungen_Click(); });
    menus.add(MenuHandler::FensterFE_Click, [this](int) { commands_->FensterFE_Click(); });
    menus.add(MenuHandler::user_scan_Click, [this](int) { userCount_->user_scan_Click(); });
    menus.add(MenuHandler::online_Versions_check_Click, [this](int) { versionCheck_->online_Versions_check_Click(); });
    menus.add(MenuHandler::open_manual_Click, [this](int) { commands_->open_manual_Click(); });
    menus.add(MenuHandler::cmd_check_online_update_Click,
              [this](int) { updateMenu_->cmd_check_online_update_Click(); });
    menus.add(MenuHandler::cmdUPDATE_Click, [this](int) { updateMenu_->cmdUPDATE_Click(); });
    menus.add(MenuHandler::open_tipsundtricks_Click, [this](int) { open_tipsundtricks_Click(); });
    menus.add(MenuHandler::Info_Click, [this](int) { steps_.windows.ShowAbout(); });
    menus.add(MenuHandler::edit_ini_Click, [this](int index) { iniMenu_->edit_ini_Click(index); });
    SettingsWindows& settingsWindows = services_.settingsWindows;
    menus.add(MenuHandler::EDITOR_select_Click, [&settingsWindows](int) { settingsWindows.ShowEditorChoice(); });
}

// Reruns StartUp::Form_Load on the window that is already open. Both the menu item and
// IniFileMenu's reconfigure callback end here.
void MainWindowCore::Form1_Reconfig_Click()
{
    startUp_->Form_Load();
}

bool MainWindowCore::requestClose(UnloadMode mode)
{
    // A request arriving after the unload, or while a shutdown is running, is ignored and reported
    // as not cancelled. A second close source therefore cannot start a second shutdown.
    if (form_.isUnloaded() || shutdown_->inProgress())
        return false;
    // Form_QueryUnload returns true to cancel. The window is unloaded only when it returns false,
    // and the same value goes back to the caller.
    const bool cancel = shutdown_->Form_QueryUnload(mode);
    if (!cancel)
        shutdown_->unloadMainWindow();
    return cancel;
}

void MainWindowCore::open_tipsundtricks_Click()
{
    // The setting is written before the tip window opens, so the tips stay switched on for later
    // start-ups even if showing the window fails.
    kit::StepRunner(services_.prompter).run(kit::descriptionForm(), [&] {
        services_.settings.writeCheckBox(setting::ShowTipsAtStartup, true);
        steps_.windows.ShowTipWindow(TipRequest::Menu);
    });
}

}
