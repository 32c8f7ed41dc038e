#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "core/windowframe/MainWindowFrame.h"
#include "interface/choice/InterfaceChoice.h"
#include "interface/remote/HostHistory.h"
#include "interface/remote/RemoteModeFile.h"
#include "interface/selection/VectorDriverRegistration.h"

#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace kit {
class Clock;
class FileOperations;
class IniAccess;
class MachineRegistry;
class PathMapper;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ChosenInterface;
class ObdUnitList;
class ToolFolderTable;
struct ProgramState;
class SelectionSteps;

// The main window's controls that the selection sets.
struct SelectionControls {
    MainWindowFrame& frame;
    InterfacePanelControls& panel;
    StatusBarControls& statusBar;
    QMenu& PS10;
    QAction& VM_Control_check;
};

// The selection of an interface: resets the panel, shows the controls of the
// chosen interface, prepares what it needs on this PC (the CAN driver's
// channel registration, obd.ini, the remote host and mode lists, the kernel
// driver) and has it identified through the runtime (all but the two remote
// interfaces). A failing statement enables the window, applies layout 0,
// shows its description and the selection goes on with the next statement.
class InterfaceSelection {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        kit::Clock& clock;
        kit::ProcessStarter& processes;
        kit::MachineRegistry& registry;
        kit::FileOperations& files;
        // Where the CAN driver's tool and quilmar.dat live.
        QString programFolder;
        const ChosenInterface& chosen;
    };

    InterfaceSelection(const Services& services, const SelectionControls& controls, SelectionSteps& steps,
                       ObdUnitList& obdUnits);

    void Combo1_Click();

private:
    void resetPanel();
    void selectCan();
    void selectObd();
    void selectVexa(bool withSpeed);
    void selectKernelDriverInterface(const QString& name);
    void selectRemote();
    void selectRemoteMode();
    // The gateway and the card maker's interface: the configuration button
    // shows, enabled where it has something to start.
    void selectWithConfigurationButton(bool buttonEnabled);
    void selectOther();

    void resetUnits();
    void rememberUnitPosition();
    void restoreUnitPosition();
    void refillHosts(const QString& historyKey, const std::function<void()>& betweenReadAndFill = {});
    void refillModes();

    // Runs one statement with the selection's failure handling; false when
    // it failed.
    bool run(const std::function<void()>& statement);
    // Runs the identification; false when the main window was unloaded
    // meanwhile, which ends the selection.
    bool identify();
    bool stopped() const;

    Services services_;
    SelectionControls controls_;
    SelectionSteps& selectionSteps_;
    ObdUnitList& obdUnits_;
    kit::StepRunner steps_;
    VectorDriverRegistration driver_;
    HostHistory hosts_;
    RemoteModeFile modes_;
};

}
