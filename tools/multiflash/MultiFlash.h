#pragma once

#include "tools/multiflash/FerlinIni.h"
#include "tools/multiflash/StatusTables.h"
#include "tools/runs/RunEnd.h"

#include <QLocale>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace kit {
class Clock;
class FileOperations;
class IniAccess;
class PathMapper;
class ProcessStarter;
class Prompter;
}

namespace quilmar {

class ToolFiles;
class ToolFolderTable;
struct ProgramState;
struct ToolPath;

// What the multi-flash scheduler works with.
struct MultiFlashServices {
    kit::IniAccess& ini;
    ToolFiles& toolFiles;
    ToolFolderTable& tools;
    kit::FileOperations& files;
    const kit::PathMapper& paths;
    kit::ProcessStarter& processes;
    kit::Prompter& prompter;
    kit::Clock& clock;
    // EditorPath, the editor that shows the status tables.
    const ProgramState& state;
    // The main window's tester address, read at each start.
    std::function<QString()> testerAddress;
    // Whether the main window was closed: the run then starts nothing more.
    std::function<bool()> windowClosed;
    // The user's number format, in which the jobs' ZB numbers are read.
    QLocale locale;
    // The main window's word while a unit waits for processes its last tool
    // left behind (RunEnd).
    std::function<void(const QString&)> notice;
};

// The multi-flash scheduler: runs every job of a job file (*.ct2) as a batch
// run of the flash tool, one instance per interface and unit, the instances
// side by side, and keeps the status tables Tab_State.txt and Tab_Inst.txt in
// the job file's folder. One cycle a second: finished jobs are collected,
// each idle instance starts its next job, then the scheduler waits with the
// window's events running.
//
// A job is finished when its instance's protocol MBE000<n>.prt exists and its
// control file MBE000<n>.CTL is gone: the flash tool removes the control file
// when it ends, after writing the protocol. A tool that ended without removing
// it (killed) finishes its job too: with its protocol as usual, without one as
// failed (ToolEndedWithoutProtocol); the run goes on. A tool has ended when
// every process it started has: an instance starts its next job only then,
// or, where the tool's own process has ended and its job is done, after
// RunEnd::LeftoverTime at most (tools/README.md).
//
// The status tables are written again in every cycle; a write that keeps
// failing is shown once per run.
//
// The flash tool reads ferlin.ini and SPARLINT.ini some time after its start;
// when exactly is not known. A job whose values differ from those written for
// a tool of another instance waits until that tool's start is older than the
// settle time, [Multiflash] Settle_Seconds of quilmar.ini (default 10 s).
// That narrows the window in which a tool reads another job's values; it
// cannot close it.
class MultiFlash {
public:
    // Times a failing step is run before the run gives up on it.
    static constexpr int StepAttempts = 2;
    static constexpr std::chrono::seconds DefaultSettleTime {10};
    // The fatal result whose protocol is kept as MBE000<n>_err_JOB<i>.prt.
    static const QString FatalResult;
    // The result of a job whose flash tool ended without a protocol.
    static const QString ToolEndedWithoutProtocol;

    explicit MultiFlash(MultiFlashServices services);

    // Runs the jobs of folder\fileName and returns when every job is
    // finished, or when the main window was closed. A second run while one
    // goes on is refused: both would work in the same folder.
    void Multibatch_Start(const QString& folder, const QString& fileName);

    bool running() const { return running_; }

private:
    struct Run;

    bool prepare(Run& run);
    void group(Run& run);
    void writeTables(Run& run);
    void writeTable(Run& run, const QString& file, const QStringList& lines);
    // Check pass: collects finished jobs; true while a job is not finished.
    bool collectFinished(Run& run);
    void collectWhenDone(Run& run, int job);
    void collect(Run& run, int job);
    // Start pass: each idle instance starts its lowest waiting job.
    void startWaiting(Run& run);
    // Whether the instance's last flash tool still holds its unit (RunEnd):
    // the unit then gets no second run, even once the job's protocol is read.
    bool toolRunning(const Run& run, std::size_t instance);
    bool mustSettle(const Run& run, int instance, const multiflash::SharedIniValues& values) const;
    void start(Run& run, int job, const multiflash::SharedIniValues& values);
    // Writes the job's control file from its section of the job file; false
    // when it could not be written.
    bool Batchfile_Erzeugen(const QString& controlFile, const QString& jobFile, int job);
    void moveStaleProtocolAside(const Run& run, int instance);
    // Starts the job's flash tool; false when it could not be started. A
    // flash tool that is not there is shown once per run, naming the program.
    bool startFlashTool(Run& run, int job);
    void launchFlashTool(Run& run, int job, const ToolPath& flashTool);
    void fail(Run& run, int job, const QString& reason);
    void finish(Run& run, int job, const QString& result);
    std::chrono::milliseconds settleTime();

    // Runs the step up to StepAttempts times, showing each failure in the
    // scheduler's message form; false when every attempt failed.
    bool attempt(const QString& procedure, const std::function<void()>& step);

    MultiFlashServices services_;
    RunEnd runEnd_;
    bool running_ = false;
    // The description of the last failure a step gave up on.
    QString lastFailure_;
};

}
