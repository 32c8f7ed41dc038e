#pragma once

#include "core/forms/WindowHolder.h"
#include "core/windowframe/MainWindowFrame.h"
#include "interface/windows/frm_ENET.h"
#include "interface/windows/frm_OBD.h"
#include "interface/windows/frm_Vector_CAN.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {
class Clock;
class HostProbe;
class IniAccess;
class MachineRegistry;
class PathMapper;
class ProcessStarter;
class Prompter;
class SerialPorts;
class ShellOpener;
class TraceWriter;
}

namespace quilmar {

struct ProgramState;
class ToolFolderTable;

// The settings windows of the CAN, OBD and network gateway interfaces: each
// set up when first touched, shown modally over the main window, unloaded
// when it closes or when the program shuts down.
class InterfaceWindows {
public:
    // What the three windows use.
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        kit::Clock& clock;
        kit::HostProbe& hostProbe;
        kit::ProcessStarter& processes;
        kit::MachineRegistry& registry;
        kit::SerialPorts& serialPorts;
        kit::ShellOpener& shell;
        // The program folder in Windows form.
        QString programFolder;
        // Windows user names (upper case) that see the developer controls.
        QStringList developerUsers;
    };

    // Combo3_Click: the main window's unit selection, which the CAN window
    // runs when it closes with its save button.
    InterfaceWindows(const Services& services, MainWindowFrame& frame, std::function<void()> Combo3_Click);

    void showCan();
    void showObd();
    void showEnet();

    // Touching the OBD window sets it up, which probes the serial ports.
    frm_OBD& obd();

    void unloadAll();

private:

    WindowHolder<frm_Vector_CAN> can_;
    WindowHolder<frm_OBD> obd_;
    WindowHolder<frm_ENET> enet_;
};

}
