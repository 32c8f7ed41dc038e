// Quilmar: the configurator and launcher of the diagnosis suite. Builds the
// services, the main window with its subsystems, and runs its start-up.
#include "common/ini/IniAccess.h"
#include "common/machine/MachineConfigCheck.h"
#include "common/trace/TraceWriter.h"
#include "core/api/JobInterface.h"
#include "core/forms/ProgramEnd.h"
#include "core/mainwindow/CloseRequests.h"
#include "core/ownwindows/OwnWindows.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/ApplicationCursor.h"
#include "core/register/UserRegister.h"
#include "core/startup/DeveloperUsers.h"
#include "core/startup/StartUp.h"
#include "core/state/IniOptions.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/windows/SettingsWindows.h"
#include "core/windows/ToolWindowCloser.h"
#include "platform/clock/SystemClock.h"
#include "platform/command/ModalSession.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/htmldialog/QtHtmlDialog.h"
#include "platform/identity/Identity.h"
#include "platform/jobapi/KelvoLibrary.h"
#include "platform/paths/PathMapper.h"
#include "platform/process/NativeProcessStarter.h"
#include "platform/prompt/GermanQtTexts.h"
#include "platform/prompt/QtPrompter.h"
#include "platform/reach/PathProbe.h"
#include "platform/reach/SystemHostProbe.h"
#include "platform/registry/RegistryFile.h"
#include "platform/serial/MachinePortTable.h"
#include "platform/serial/QtSerialPorts.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/shell/DesktopShellOpener.h"
#include "platform/termination/TerminationSignal.h"
#include "platform/windows/WindowDirectory.h"
#include "tools/wiring/QuilmarWindow.h"
#ifdef KIT_TEST_HOOKS
#include "tools/wiring/TestHooks.h"
#endif

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

using namespace Qt::StringLiterals;

// How long the shared user register may take to answer before the program
// goes on without it.
constexpr std::chrono::seconds shareTimeout(1);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quilmar"_s);
    kit::loadGermanQtTexts(app);
    // The program ends when its main window is unloaded and no command runs
    // any more, not when the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    const quilmar::ApplicationCursor cursor;

    const kit::PathMapper paths = kit::PathMapper::fromMachineConfig();
    const std::filesystem::path programFolder = kit::programFolder();
    const QString programFolderInWindowsForm = QString::fromStdString(paths.toWindows(programFolder));

    quilmar::ProgramState state;
    kit::ModalSession modals;
    kit::QtPrompter prompter;
    kit::TraceWriter trace(programFolder);
    kit::IniAccess ini(prompter, paths, quilmar::quilmarIniOptions(trace, state));
    kit::IniSettingsStore store = kit::IniSettingsStore::forCurrentUser();
    quilmar::QuilmarSettings settings(store, prompter);
    kit::SystemClock clock;
    quilmar::ToolFolderTable tools(ini, programFolderInWindowsForm);
    kit::PathProbe shareProbe(shareTimeout);
    quilmar::UserRegister users(tools, paths, shareProbe, ini.refusals());
    quilmar::ProgramEnd programEnd;
    kit::NativeProcessStarter processes = kit::NativeProcessStarter::fromMachineConfig(paths);
    // The status bar shows a hand-off under way once the window is there.
    std::function<void(const QString&)> handOffNotice;
    kit::DesktopShellOpener shell(processes, clock, [&handOffNotice](const QString& text) {
        if (handOffNotice)
            handOffNotice(text);
    });
    kit::RegistryFile registry(kit::machineRegistryFile());
    kit::SystemHostProbe hostProbe(processes);
    const kit::MachinePortTable portTable;
    kit::QtSerialPorts serialPorts(portTable);
    kit::NativeFileOperations files(paths);
    kit::QtHtmlDialog htmlDialog;
    // The job library lies in the runtime's folder as the tool-folder table
    // names it when a session opens.
    kit::KelvoLibrary jobLibrary([&tools, &paths] {
        return paths.toNative(tools.app(quilmar::toolfile::RuntimeIniKey).folder.toStdString());
    });
    quilmar::JobInterface jobs(jobLibrary, trace, state);

    const std::unique_ptr<kit::WindowDirectory> windows = kit::openWindowDirectory();
    std::function<bool()> multiInstance;
    quilmar::ToolWindowCloser closer(*windows, clock, [&multiInstance] { return multiInstance(); });

    quilmar::SettingsWindows settingsWindows({state, prompter, paths, ini, settings, trace, programFolderInWindowsForm});

    const quilmar::MainWindowServices services {
        state, prompter, paths, ini, settings, trace, clock, tools, users, shell, programEnd,
        processes, registry, hostProbe, serialPorts, files, htmlDialog, jobs, [&closer] { closer.CloseToolWindows(); },
        &kit::machineIdentity, quilmar::developerUsers(), programFolderInWindowsForm, settingsWindows};
    quilmar::OwnWindows ownWindows({state, prompter, paths, ini, settings, trace, tools, users, shell, programEnd,
                                    processes, registry, programFolderInWindowsForm, settingsWindows});
    quilmar::QuilmarWindow window(services, ownWindows);
    multiInstance = [&window] { return window.form.Multiinstanz_Check->isChecked(); };
    handOffNotice = window.notices.source();
#ifdef KIT_TEST_HOOKS
    quilmar::applyTestHooks(window.form);
#endif

    kit::TerminationSignal termination;
    quilmar::routeCloseRequests(window.core, termination, modals);

    // The start-up runs inside the event loop, so the program can end from
    // anywhere in it; the window shows when it returns.
    QTimer::singleShot(0, &window.form, [&window, &prompter, &paths] {
        kit::reportMachineConfig(prompter, paths);
        window.core.startUp().Form_Load();
        if (!window.form.isUnloaded())
            window.form.show();
#ifdef KIT_TEST_HOOKS
        quilmar::reportStartUpReturned(window.form);
#endif
    });
    return app.exec();
}
