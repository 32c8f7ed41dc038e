#pragma once

#include "core/mainwindow/ControlSets.h"
#include "core/mainwindow/MainWindowServices.h"
#include "interface/remote/HostHistory.h"

class QAction;

namespace quilmar {

class SelectionSteps;

// The remote host box and the connection-manager switch: the buttons of the
// remote PC's connection manager, the host's reachability colour, and the
// host histories in quilmar.dat.
class RemoteHostBox {
public:
    RemoteHostBox(const MainWindowServices& services, InterfacePanelControls& panel, QAction& VM_Control_check,
                  SelectionSteps& steps);

    // A host chosen from the list: the connection-manager rows for a remote
    // mode or a "BRIMO" host, none for others.
    void Combo2_Click();

    // The host left: upper case, reachability colour and tooltip, and a
    // reachable host added to the history of the interface.
    void Combo2_LostFocus();

    // Switches the connection-manager buttons on or off and keeps the
    // choice in VM_Control.
    void VM_Control_check_Click();

private:
    MainWindowServices services_;
    InterfacePanelControls& panel_;
    QAction& VM_Control_check_;
    SelectionSteps& steps_;
    HostHistory history_;
};

}
