#pragma once

#include "common/errors/StepRunner.h"

#include <functional>

class QComboBox;
class QLabel;

namespace kit {
class Clock;
class HostProbe;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ChosenInterface;
class MainWindowFrame;
class RuntimeIni;

// What the apply step reads of the interface panel.
struct ApplyInterfaceControls {
    QComboBox& Combo2; // remote host
    QLabel& panel2;    // status panel 2: the gateway's address after an "ENET" identification
};

// The apply step FixComPort: writes the panel's interface and remote host
// into the runtime INI, so that the next runtime session works with them,
// and selects the "ENET" interface anew when its gateway no longer answers.
class ApplyInterface {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        RuntimeIni& runtimeIni;
        kit::HostProbe& hostProbe;
        kit::Clock& clock;
        MainWindowFrame& frame;
        const ChosenInterface& chosen;
    };

    // reselect is the interface selection (Combo1_Click).
    ApplyInterface(const Services& services, const ApplyInterfaceControls& controls, std::function<void()> reselect);

    void FixComPort();

private:
    bool gatewayLost();

    Services services_;
    ApplyInterfaceControls controls_;
    std::function<void()> reselect_;
    kit::StepRunner steps_;
    // The selection that a lost gateway started runs the apply step again
    // inside; that one probes nothing, so one call selects at most once.
    bool reselecting_ = false;
};

}
