#pragma once

#include "platform/identity/Identity.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {
class Clock;
class PathMapper;
class Prompter;
class ShellOpener;
}

namespace quilmar {

class IniAccess;
class InterfaceCatalogue;
class MainWindowProcedures;
class ProgramEnd;
class QuilmarSettings;
class ToolFolderTable;
class TraceWriter;
class UserRegister;
struct ProgramState;

// What the main window and the classes beside it work with, handed in where
// the program starts (and by the tests).
struct MainWindowServices {
    ProgramState& state;
    kit::Prompter& prompter;
    const kit::PathMapper& paths;
    IniAccess& ini;
    QuilmarSettings& settings;
    TraceWriter& trace;
    kit::Clock& clock;
    ToolFolderTable& tools;
    // The shared user register WfxUser.dat.
    UserRegister& users;
    // Opens documents and web addresses.
    kit::ShellOpener& shell;
    const InterfaceCatalogue& catalogue;
    MainWindowProcedures& procedures;
    ProgramEnd& programEnd;
    // Closes the suite's other programs by their window titles.
    std::function<void()> closeToolWindows;
    // Who and where the program runs, asked anew at every start-up.
    std::function<kit::Identity()> identity;
    // Windows user names (upper case) that see the developer test button.
    QStringList developerUsers;
    // The program folder in Windows form (quilmar.ini, quilmar.dat, traces).
    QString programFolder;
};

}
