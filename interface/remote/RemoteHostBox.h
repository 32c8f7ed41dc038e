#pragma once

#include "core/controls/ControlSets.h"
#include "interface/remote/HostHistory.h"

class QAction;

namespace kit {
class Clock;
class HostProbe;
class IniAccess;
}

namespace quilmar {

class ChosenInterface;
class QuilmarSettings;
class SelectionSteps;

// The remote host box and the connection-manager switch: the buttons of the
// remote PC's connection manager, the host's reachability colour, and the
// host histories in quilmar.dat.
class RemoteHostBox {
public:
    struct Services {
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        kit::HostProbe& hostProbe;
        kit::Clock& clock;
        // Where quilmar.dat lives.
        QString programFolder;
        const ChosenInterface& chosen;
    };

    RemoteHostBox(const Services& services, InterfacePanelControls& panel, QAction& VM_Control_check,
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
    Services services_;
    InterfacePanelControls& panel_;
    QAction& VM_Control_check_;
    SelectionSteps& steps_;
    HostHistory history_;
};

}
