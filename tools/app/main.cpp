// Quilmar: the configurator and launcher of the diagnosis suite. Builds the
// services, wires the main window to them and runs its start-up.
#include "core/ini/IniAccess.h"
#include "core/mainwindow/CloseRequests.h"
#include "core/mainwindow/Form1.h"
#include "core/mainwindow/ProgramEnd.h"
#include "core/paths/ToolFolder.h"
#include "core/register/UserRegister.h"
#include "core/startup/DeveloperUsers.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/trace/TraceWriter.h"
#include "core/windows/ToolWindowCloser.h"
#include "interface/catalogue/HandlerCatalogue.h"
#include "platform/clock/SystemClock.h"
#include "platform/identity/Identity.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/GermanQtTexts.h"
#include "platform/prompt/QtPrompter.h"
#include "platform/reach/PathProbe.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/shell/DesktopShellOpener.h"
#include "platform/termination/TerminationSignal.h"
#include "platform/windows/WindowDirectory.h"
#include "tools/wiring/PendingProcedures.h"
#include "tools/wiring/TestHooks.h"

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

    const kit::PathMapper paths = kit::PathMapper::fromMachineConfig();
    const std::filesystem::path programFolder = kit::programFolder();
    const QString programFolderInWindowsForm = QString::fromStdString(paths.toWindows(programFolder));

    quilmar::ProgramState state;
    kit::QtPrompter prompter;
    quilmar::TraceWriter trace(programFolder);
    quilmar::IniAccess ini(prompter, paths, trace, state);
    kit::IniSettingsStore store = kit::IniSettingsStore::forCurrentUser();
    quilmar::QuilmarSettings settings(store);
    kit::SystemClock clock;
    quilmar::ToolFolderTable tools(ini, programFolderInWindowsForm);
    kit::PathProbe shareProbe(shareTimeout);
    quilmar::UserRegister users(tools, paths, shareProbe);
    kit::DesktopShellOpener shell;
    const quilmar::HandlerCatalogue catalogue(paths);
    quilmar::PendingProcedures procedures;
    quilmar::ProgramEnd programEnd;

    const std::unique_ptr<kit::WindowDirectory> windows = kit::openWindowDirectory();
    quilmar::Form1* mainWindow = nullptr;
    quilmar::ToolWindowCloser closer(*windows, clock, [&mainWindow] {
        return mainWindow && mainWindow->Multiinstanz_Check->isChecked();
    });

    quilmar::Form1 form(quilmar::MainWindowServices {
        state, prompter, paths, ini, settings, trace, clock, tools, users, shell, catalogue, procedures, programEnd,
        [&closer] { closer.CloseToolWindows(); }, &kit::machineIdentity, quilmar::developerUsers(),
        programFolderInWindowsForm});
    mainWindow = &form;
    quilmar::applyTestHooks(form);

    kit::TerminationSignal termination;
    quilmar::routeCloseRequests(form, termination);

    // The start-up runs inside the event loop, so the program can end from
    // anywhere in it; the window shows when it returns.
    QTimer::singleShot(0, &form, [&form] {
        form.Form_Load();
        if (!form.isUnloaded())
            form.show();
    });
    return app.exec();
}
