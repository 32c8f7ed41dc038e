#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "core/editor/OpenInEditor.h"
#include "core/mainwindow/BatchRunTimer.h"
#include "core/shutdown/BatchRunning.h"
#include "tools/runs/RunEnd.h"

#include <QString>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace kit {
class Clock;
class FileOperations;
class PathMapper;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class MainWindowFrame;
struct ProgramState;

// A run's protocol file as it stood before the run began, so that an older
// protocol of the same name is never taken for this run's result.
struct ProtocolStamp {
    bool existed = false;
    struct stat status {};
};

// The watch over a flash batch run: waits in two-second cycles until the
// flash tool has removed the run's control file, copies the run's protocol to
// name & "_.prt" and shows the copy in the editor, then writes the end marker
// into the control file. The lamp's timer shows a watched run, and the
// shutdown asks it whether a run is going.
class BatchWatch : public BatchRunTimer, public BatchRunning {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        kit::Clock& clock;
        // Whether the flash tool the run started has ended.
        kit::ProcessStarter& processes;
        kit::FileOperations& files;
        // The main window's word while the watch waits for processes the
        // tool left behind (RunEnd).
        std::function<void(const QString&)> notice;
    };

    BatchWatch(const Services& services, MainWindowFrame& frame, FlashOptionControls& controls);

    // Taken before the flash tool starts.
    ProtocolStamp stampProtocol(const QString& folder, const QString& name) const;

    // The control file is folder & "\" & name & ".ctl". Returns when the run
    // has ended or the program is closing. A control file that holds nothing
    // but the end marker counts as gone: nobody runs on it. The run also ends
    // when the flash tool the kit started for it (its run's id) has ended,
    // whatever it left; one that left no protocol is reported. Without a
    // process, only the control file tells. A termination (the modal session
    // ended) writes no end marker into the control file of a tool that still
    // runs.
    void WaitForBatchEnd(const QString& folder, const QString& name, bool showProtocol, bool writeEndMarker,
                         const ProtocolStamp& before, std::optional<qint64> tool);

    void Timer3_Timer() override;
    bool batchRunGoing() const override;
    void Check1_Click();

private:
    // The file's status, when it exists.
    ProtocolStamp stampOf(const QString& file) const;
    bool runEnded(const QString& controlFile) const;
    bool holdsOnlyEndMarker(const QString& controlFile) const;
    bool writtenSince(const QString& protocol, const ProtocolStamp& before) const;
    void watch(const QString& folder, const QString& name, bool showProtocol, bool writeEndMarker,
               const ProtocolStamp& before, std::optional<qint64> tool);
    void showCurrentState();

    Services services_;
    MainWindowFrame& frame_;
    FlashOptionControls& controls_;
    OpenInEditor editor_;
    kit::StepRunner steps_;
    RunEnd runEnd_;
};

}
