/*
 * Starts the Qt application with German Qt texts and builds the platform services: prompter, INI
 * access, file operations, per-user settings, process starter, clock, shell opener and host probe.
 * It hands those services to the main window. The window's Form_Load decides whether the program
 * runs on. When it returns false, the program ends with exit code 0 and the window is never shown.
 */
#include "common/helpers/PingTime.h"
#include "common/ini/IniAccess.h"
#include "common/machine/MachineConfigCheck.h"
#include "messenger/Form1.h"
#include "platform/clock/SystemClock.h"
#include "platform/identity/Identity.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/paths/PathMapper.h"
#include "platform/process/NativeProcessStarter.h"
#include "platform/prompt/GermanQtTexts.h"
#include "platform/prompt/QtPrompter.h"
#include "platform/reach/SystemHostProbe.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/shell/DesktopShellOpener.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Munvale"));
    kit::loadGermanQtTexts(app);

    const kit::PathMapper paths = kit::PathMapper::fromMachineConfig();
    const kit::Identity identity = kit::machineIdentity();
    // The program folder is turned into a Windows path, and a trailing backslash is removed so
    // later joins do not double it.
    QString programFolder = QString::fromStdString(paths.toWindows(kit::programFolder()));
    if (programFolder.endsWith(u'\\'))
        programFolder.chop(1);
    const munvale::Surroundings surroundings{identity.userName, identity.systemFolder, programFolder,
        QStringLiteral(MUNVALE_VERSION_TEXT), QStringLiteral(KIT_MAKER_ADDRESS)};

    kit::QtPrompter prompter;
    kit::IniAccess ini(prompter, paths, {.checkTitlesNameTheFileOnly = true});
    kit::NativeFileOperations files(paths);
    kit::IniSettingsStore settings = kit::IniSettingsStore::forCurrentUser();
    kit::NativeProcessStarter starter = kit::NativeProcessStarter::fromMachineConfig(paths);
    kit::SystemClock clock;
    kit::DesktopShellOpener opener(starter, clock);
    kit::SystemHostProbe probe(starter);
    // The ping function holds probe and clock by reference; both live in main until exec returns.
    const munvale::Pinger ping = [&probe, &clock](const QString& host) { return kit::PingTime(probe, clock, host); };

    // The machine configuration is reported before the window is built.
    kit::reportMachineConfig(prompter, paths);
    munvale::Form1 window(surroundings, {ini, prompter, settings, starter, opener, ping, paths, files});
    if (!window.Form_Load())
        return 0;
    window.show();
    return app.exec();
}
