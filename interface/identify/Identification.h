#pragma once

#include "common/errors/StepRunner.h"

#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace kit {
class Clock;
class IniAccess;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ChosenInterface;
class JobInterface;
class LedIndicator;
class MainWindowFrame;
class ToolFolderTable;
struct ProgramState;

// The controls the identification reads and fills.
struct IdentificationControls {
    QGroupBox& Frame2;                // caption: the interface type
    QLabel& Label_Interface_Version;
    QComboBox& DD_Port;               // remote port, changeable for some remote interfaces only
    LedIndicator& battery;            // LED8(0)
    LedIndicator& ignition;           // LED8(1)
    QLabel& panel1;                   // status panel 1
    QLabel& panel2;                   // status panel 2
};

// IdentifyInterface: applies the panel's interface to the runtime INI and
// asks the runtime which interface is attached (type and software version,
// against the reference list Toolversionen.asc), for the gateway "ENET" its
// address and the vehicle's identification number, and the state of battery
// and ignition. A failed job is shown in the status bar with the runtime's
// error text. A failure of the identification itself is reported once and
// ends it: the session is closed, the pointer and the window are given back.
class Identification {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        kit::Clock& clock;
        JobInterface& jobs;
        std::function<void()> closeToolWindows;
        MainWindowFrame& frame;
        const ChosenInterface& chosen;
    };

    // fixComPort is the apply step that writes the runtime INI.
    Identification(const Services& services, const IdentificationControls& controls, std::function<void()> fixComPort);

    void IdentifyInterface();

private:
    // Steps up to the end of the session; sessionOpened once ApiInit was called.
    void identify(bool& sessionOpened);
    // Whether every job succeeded.
    bool runJobs();
    // Runs the job and reads its JOB_STATUS; a failed job names itself in
    // panel 2's tooltip.
    bool job(const QString& description, const QString& name, const QString& filter, const QString& failedToolTip);
    QString result(const QString& name);
    void showVersion();
    QString referenceVersion(const QString& type);
    void showErrorText();

    Services services_;
    IdentificationControls controls_;
    std::function<void()> fixComPort_;
    kit::StepRunner steps_;
};

}
