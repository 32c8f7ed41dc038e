#pragma once

#include "platform/identity/Identity.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {
class IniAccess;
class TraceWriter;
class Clock;
class FileOperations;
class HostProbe;
class HtmlDialog;
class MachineRegistry;
class PathMapper;
class ProcessStarter;
class Prompter;
class SerialPorts;
class ShellOpener;
}

namespace quilmar {

class JobInterface;
class ProgramEnd;
class QuilmarSettings;
class SettingsWindows;
class ToolFolderTable;
class UserRegister;
struct ProgramState;

// Every service of the main window, built where the program starts (and by
// the tests) and handed to the fronts, which build each class's own services
// from it.
struct MainWindowServices {
    ProgramState& state;
    kit::Prompter& prompter;
    const kit::PathMapper& paths;
    kit::IniAccess& ini;
    QuilmarSettings& settings;
    kit::TraceWriter& trace;
    kit::Clock& clock;
    ToolFolderTable& tools;
    // The shared user register WfxUser.dat.
    UserRegister& users;
    // Opens documents and web addresses.
    kit::ShellOpener& shell;
    ProgramEnd& programEnd;
    // Starts other programs by a program path and an argument list.
    kit::ProcessStarter& processes;
    // HKEY_LOCAL_MACHINE.
    kit::MachineRegistry& registry;
    // Whether a host answers.
    kit::HostProbe& hostProbe;
    // The serial ports by COM port number.
    kit::SerialPorts& serialPorts;
    // Copies, moves, deletes and whole-file writes by Windows' rules.
    kit::FileOperations& files;
    // Web pages in a modal dialog.
    kit::HtmlDialog& htmlDialog;
    // The runtime's job interface.
    JobInterface& jobs;
    // Closes the suite's other programs by their window titles.
    std::function<void()> closeToolWindows;
    // Who and where the program runs, asked anew at every start-up.
    std::function<kit::Identity()> identity;
    // Windows user names (upper case) that see the developer test button.
    QStringList developerUsers;
    // The program folder in Windows form (quilmar.ini, quilmar.dat, traces).
    QString programFolder;
    // The editor choice and the path settings with their file picker.
    SettingsWindows& settingsWindows;
};

}
