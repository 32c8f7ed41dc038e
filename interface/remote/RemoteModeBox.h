#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "core/windowframe/MainWindowFrame.h"

namespace quilmar {

class ChosenInterface;
class RemoteHostBox;
class RemoteModeFile;
class SelectionSteps;

// The remote mode box: choosing a mode makes "REMOTE:" & mode the interface,
// keeps the host box's host as the mode's host in REMOTE.INI (a typed text
// that is no host is refused with a box), shows the mode's description, port
// and host, and has the interface identified. A failing step is reported and
// the next one runs; once the main window has been unloaded (a box let
// events in), no further step runs.
class RemoteModeBox {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const ChosenInterface& chosen;
    };

    RemoteModeBox(const Services& services, MainWindowFrame& frame, InterfacePanelControls& panel,
                  RemoteModeFile& modes, RemoteHostBox& host, SelectionSteps& steps);

    void Combo5_Click();

private:
    kit::Prompter& prompter_;
    const ChosenInterface& chosen_;
    MainWindowFrame& frame_;
    InterfacePanelControls& panel_;
    RemoteModeFile& modes_;
    RemoteHostBox& host_;
    SelectionSteps& selectionSteps_;
    kit::StepRunner steps_;
};

}
