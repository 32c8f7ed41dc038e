#pragma once

#include "common/errors/StepRunner.h"

class QComboBox;

namespace kit {
class IniAccess;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ChosenInterface;
class QuilmarSettings;
struct ProgramState;

// The boxes beside the interface: unit and tester address.
struct UnitControls {
    QComboBox& Combo3;    // unit
    QComboBox& Tester_ID; // tester address
};

// The unit and the tester address. For the CAN interface a chosen unit shows
// the tester address configured for it in Can32.ini (for this run only); an
// address picked from its list is kept in the settings.
class UnitSelection {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        const ChosenInterface& chosen;
    };

    UnitSelection(const Services& services, const UnitControls& controls);

    void Combo3_Click();
    void Tester_ID_Click();

private:
    Services services_;
    UnitControls controls_;
    kit::StepRunner steps_;
};

}
