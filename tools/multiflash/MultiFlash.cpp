/*
 * Runs a job file's jobs across flash-tool instances in a polling loop of one cycle per second.
 * Multibatch_Start prepares a Run: it reads the job count, groups the jobs into instances by
 * interface and unit, reads the settle time and writes the first status tables. Each cycle then
 * collects finished jobs, starts waiting ones and rewrites the tables. Run holds everything one
 * run knows, indexed by job-1 and instance-1; the members keep only the running flag, the last
 * failure text and the RunEnd tracker. Steps that can fail go through attempt, whose recorded
 * failure text fail puts into the job's result. Collecting or finishing a job clears its
 * instance's busy flag, which is what lets the instance take its next job.
 */
#include "tools/multiflash/MultiFlash.h"

#include "common/errors/ErrorForms.h"
#include "common/errors/StepRunner.h"
#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "core/editor/OpenInEditor.h"
#include "core/helpers/WaitSeconds.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/MousePointer.h"
#include "platform/error/FileErrors.h"
#include "platform/files/FileOperations.h"
#include "platform/process/CommandLine.h"
#include "platform/process/WatcherFailure.h"
#include "platform/prompt/Prompter.h"
#include "tools/multiflash/JobFile.h"

#include <utility>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace quilmar {

using namespace multiflash;

// Compared verbatim with the protocol's ERG value; only an exact match keeps a copy of the
// protocol.
const QString MultiFlash::FatalResult = u"Programmierung n.i.O. fataler Fehler"_s;
const QString MultiFlash::ToolEndedWithoutProtocol = u"Flash-Tool ohne Protokoll beendet"_s;

namespace {

// Named in every failure box as mod_quilmar\Multibatch_Start.
const QString schedulerProcedure = u"Multibatch_Start"_s;

// A table's failure as its box shows it: naming the table and, where a folder
// holds its name, why it cannot be written.
kit::AppError tableFailure(const kit::AppError& failure, const QString& file, const kit::FileOperations& files)
{
    QString description = failure.description + u": "_s + file;
    // A folder under the table's name makes every write fail the same way, so the box names the
    // cause instead of only repeating the write error.
    if (files.folderExists(file))
        description += u"\r\nUnter diesem Namen steht ein Ordner, keine Datei."_s;
    return {failure.number, description};
}

}

// One run's tables and what it remembers of its starts.
struct MultiFlash::Run {
    // Holds the job file, the status tables, the control files and the protocols.
    QString folder;
    QString jobFile;
    // Indexed by job-1; instances is indexed by instance-1, in the order group first met each
    // interface and unit.
    std::vector<JobRow> jobs;
    std::vector<InstanceRow> instances;
    // The values each job writes, read when it is first due.
    std::vector<std::optional<JobValues>> jobValues;
    // When each instance last started its flash tool (monotonic clock).
    std::vector<std::optional<milliseconds>> lastStart;
    // The process of each instance's flash tool, once started.
    std::vector<std::optional<qint64>> tool;
    // A status table that could not be written was reported.
    bool tableFailureShown = false;
    // The flash tool was not found, and this was reported.
    bool missingToolShown = false;
    // What the run last wrote into the shared INI files.
    std::optional<SharedIniValues> written;
    // Read once per run in prepare, so a change to the tool table takes effect with the next run.
    milliseconds settleTime {};

    QString tableFile(const QString& name) const { return folder + u'\\' + name; }
};

// runEnd_ is built from services_, which works only because services_ is declared before it and is
// therefore already moved in.
MultiFlash::MultiFlash(MultiFlashServices services)
    : services_(std::move(services))
    , runEnd_(services_.processes, services_.clock, services_.notice, toolfile::FlashToolProgram)
{
}

void MultiFlash::Multibatch_Start(const QString& folder, const QString& fileName)
{
    // Waiting lets the window's events run, so a second call can arrive while this loop is still
    // going.
    if (running_) {
        services_.prompter.message(u"Es läuft bereits ein Multi-Batch.\r\nEin weiterer kann erst nach seinem Ende "
                                   u"gestartet werden."_s,
                                   kit::BoxStyle::OkOnly, QString());
        return;
    }
    running_ = true;
    // The destructor runs on every return, early or by exception, so the flag, the tracked
    // processes and the pointer are always reset.
    struct EndOfRun {
        bool& running;
        RunEnd& runEnd;
        ~EndOfRun()
        {
            running = false;
            runEnd.forgetAll();
            setDefaultPointer();
        }
    } endOfRun {running_, runEnd_};

    Run run;
    run.folder = folder;
    run.jobFile = folder + u'\\' + fileName;
    if (!prepare(run))
        return;
    // Once pending turns false no job waits and nothing starts, but the tables are still written
    // once more, so they end showing every job finished.
    bool pending = true;
    while (pending) {
        pending = collectFinished(run);
        startWaiting(run);
        WaitSeconds(services_.clock, 1);
        writeTables(run);
        // Returns without waiting for running tools; the end of run then forgets them.
        if (services_.windowClosed())
            return;
    }
}

bool MultiFlash::prepare(Run& run)
{
    // If the count cannot be read, count stays 0 and the run ends before any table is written.
    int count = 0;
    if (!attempt(schedulerProcedure, [&] { count = readJobCount(services_.ini, run.jobFile); }))
        return false;
    run.jobs.resize(count);
    run.jobValues.resize(count);
    setHourglass();
    group(run);
    // Sized only after group, because the number of instances is known only then.
    run.lastStart.resize(run.instances.size());
    run.tool.resize(run.instances.size());
    run.settleTime = settleTime();

    const QString instanceTable = run.tableFile(u"Tab_State.txt"_s);
    const QString jobTable = run.tableFile(u"Tab_Inst.txt"_s);
    const OpenInEditor editor(services_.state, services_.processes);
    // Each table is shown once in the editor; a failure to open the editor does not stop the run.
    writeTable(run, instanceTable, instanceTableLines(run.instances));
    attempt(schedulerProcedure, [&] { editor(instanceTable); });
    writeTable(run, jobTable, jobTableLines(run.jobs));
    attempt(schedulerProcedure, [&] { editor(jobTable); });
    return true;
}

void MultiFlash::group(Run& run)
{
    // Jobs 1 and 3 on the same interface and unit share instance 1; job 2 on another pair gets
    // instance 2.
    for (std::size_t job = 0; job < run.jobs.size(); ++job) {
        const QString section = jobSection(static_cast<int>(job) + 1);
        const QString interfaceName = services_.ini.ReadIni(section, u"MF_Interface"_s, run.jobFile);
        const QString unit = services_.ini.ReadIni(section, u"MF_Unit"_s, run.jobFile);
        std::size_t instance = 0;
        while (instance < run.instances.size()
               && (run.instances[instance].interfaceName != interfaceName || run.instances[instance].unit != unit))
            ++instance;
        if (instance == run.instances.size())
            run.instances.push_back({interfaceName, unit, false});
        run.jobs[job].instance = static_cast<int>(instance) + 1;
    }
}

void MultiFlash::writeTables(Run& run)
{
    writeTable(run, run.tableFile(u"Tab_State.txt"_s), instanceTableLines(run.instances));
    writeTable(run, run.tableFile(u"Tab_Inst.txt"_s), jobTableLines(run.jobs));
}

void MultiFlash::writeTable(Run& run, const QString& file, const QStringList& lines)
{
    std::optional<kit::AppError> failure;
    // Retries silently, unlike attempt; only the last failure of the final attempt is kept for the
    // box.
    for (int attemptNumber = 0; attemptNumber < StepAttempts; ++attemptNumber) {
        try {
            services_.files.writeLines(file, lines);
            return;
        } catch (const kit::AppError& error) {
            failure = error;
        }
    }
    // Every cycle writes the tables again; one box per run, not one per cycle.
    if (run.tableFailureShown)
        return;
    run.tableFailureShown = true;
    setDefaultPointer();
    services_.prompter.message(
        kit::locationText(tableFailure(*failure, file, services_.files), u"mod_quilmar\\"_s + schedulerProcedure),
        kit::BoxStyle::OkOnly, QString());
}

bool MultiFlash::collectFinished(Run& run)
{
    bool pending = false;
    // row is a reference, so a job collected just now counts as finished and does not keep the run
    // pending.
    for (std::size_t index = 0; index < run.jobs.size(); ++index) {
        const JobRow& row = run.jobs[index];
        if (row.state == JobState::Running)
            collectWhenDone(run, static_cast<int>(index) + 1);
        pending = pending || row.state != JobState::Finished;
    }
    return pending;
}

void MultiFlash::collectWhenDone(Run& run, int job)
{
    const int instance = run.jobs[job - 1].instance;
    const std::optional<qint64> tool = run.tool[instance - 1];
    // Asked before the protocol is looked for: a tool writes it before it ends.
    const kit::RunState toolState = tool ? runEnd_.state(*tool) : kit::RunState::Running;
    const bool toolEnded = toolState == kit::RunState::Ended;
    // A run no longer seen ends by the job's own files: the control file is
    // removed after the protocol is written, so it is looked at first.
    const bool unseen = toolState == kit::RunState::Unseen;
    // With the protocol there, a tool still running and the control file present, nothing happens
    // yet. If no tool was recorded, the state counts as Running, so only a protocol plus a removed
    // control file collects the job.
    const QString controlFile = instanceFile(run.folder, instance, u".CTL"_s);
    const bool controlGone = !kit::FileExists(services_.paths, controlFile);
    if (kit::FileExists(services_.paths, instanceFile(run.folder, instance, u".prt"_s))) {
        if (toolEnded || unseen || controlGone)
            collect(run, job);
    } else if (toolEnded || (unseen && controlGone)) {
        finish(run, job, ToolEndedWithoutProtocol);
    }
    // A control file its tool left behind is taken by no one.
    if (toolEnded && kit::FileExists(services_.paths, controlFile))
        attempt(schedulerProcedure, [&] { services_.files.deleteFile(controlFile); });
}

void MultiFlash::collect(Run& run, int job)
{
    JobRow& row = run.jobs[job - 1];
    const QString protocol = instanceFile(run.folder, row.instance, u".prt"_s);
    // Reads ERG from the protocol's [MULTIFLASH] section.
    row.result = services_.ini.ReadIni(u"MULTIFLASH"_s, u"ERG"_s, protocol);
    if (row.result == FatalResult) {
        attempt(schedulerProcedure,
                [&] { services_.files.copyFile(protocol, fatalCopy(run.folder, row.instance, job)); });
    }
    row.state = JobState::Finished;
    if (const std::optional<qint64> tool = run.tool[row.instance - 1])
        runEnd_.forget(*tool);
    // One that cannot be deleted is moved aside before the instance's next start.
    attempt(schedulerProcedure, [&] { services_.files.deleteFile(protocol); });
    // Cleared last; the start pass of the same cycle may then give the instance its next job.
    run.instances[row.instance - 1].busy = false;
}

void MultiFlash::startWaiting(Run& run)
{
    // An instance whose next job waits for the settle time starts no later job.
    std::vector<bool> held(run.instances.size());
    for (std::size_t index = 0; index < run.jobs.size(); ++index) {
        const JobRow& row = run.jobs[index];
        // Jobs are scanned in order, so each instance takes its lowest waiting job; once that job
        // starts the instance is busy and later jobs are skipped. A refused job leaves the
        // instance free for its next job in the same pass.
        const std::size_t instance = row.instance - 1;
        if (row.state != JobState::Waiting || run.instances[instance].busy || held[instance]
            || toolRunning(run, instance))
            continue;
        if (services_.windowClosed())
            return;
        const int job = static_cast<int>(index) + 1;
        // Read once and cached, so a held job does not read the job file again each cycle.
        if (!run.jobValues[index])
            run.jobValues[index] = jobIniValues(services_.ini, run.jobFile, job, services_.locale);
        const JobValues& values = *run.jobValues[index];
        if (!values.refusal.isEmpty()) {
            fail(run, job, values.refusal);
            continue;
        }
        // Holding the instance keeps a later job of the same instance from starting ahead of this
        // one.
        if (mustSettle(run, row.instance, values.ini)) {
            held[instance] = true;
            continue;
        }
        start(run, job, values.ini);
    }
}

bool MultiFlash::toolRunning(const Run& run, std::size_t instance)
{
    const std::optional<qint64> tool = run.tool[instance];
    return tool && !runEnd_.unitFree(*tool);
}

bool MultiFlash::mustSettle(const Run& run, int instance, const SharedIniValues& values) const
{
    // Example: with a settle time of 10 s, instance 2 busy and started 4 s ago, a job of instance
    // 1 with another CabdFormat is held. It starts in the first cycle after instance 2's start is
    // 10 s old.
    if (!run.written || !changesWritten(values, *run.written))
        return false;
    const milliseconds now = services_.clock.monotonic();
    for (std::size_t other = 0; other < run.instances.size(); ++other) {
        // The job's own instance is skipped, and only busy instances count.
        const bool toolMayRead = static_cast<int>(other) + 1 != instance && run.instances[other].busy
                                 && run.lastStart[other] && now - *run.lastStart[other] < run.settleTime;
        if (toolMayRead)
            return true;
    }
    return false;
}

void MultiFlash::start(Run& run, int job, const SharedIniValues& values)
{
    const int instance = run.jobs[job - 1].instance;
    // Moved aside first, or collectWhenDone would take an earlier protocol as this job's result.
    if (!attempt(schedulerProcedure, [&] { moveStaleProtocolAside(run, instance); })) {
        fail(run, job, lastFailure_);
        return;
    }

    // A failed INI write is shown, but the job still starts.
    attempt(u"Ferlin_ini_anpassen"_s, [&] { Ferlin_ini_anpassen(services_.toolFiles, services_.tools, values); });
    // Mirrors changesWritten: written {Z1, IPS} and job {"", IPO} give {Z1, IPO}.
    SharedIniValues written = values;
    if (written.zbNumber.isEmpty() && run.written)
        written.zbNumber = run.written->zbNumber;
    run.written = written;

    const QString controlFile = instanceFile(run.folder, instance, u".CTL"_s);
    if (!Batchfile_Erzeugen(controlFile, run.jobFile, job)) {
        fail(run, job, lastFailure_);
        return;
    }

    // Set before the tool starts; every failure path below goes through fail, which clears busy
    // again.
    run.instances[instance - 1].busy = true;
    run.jobs[job - 1].state = JobState::Running;
    if (!startFlashTool(run, job)) {
        fail(run, job, lastFailure_);
        // No tool will take it; a later run must not find it.
        attempt(schedulerProcedure, [&] { services_.files.deleteFile(controlFile); });
        return;
    }
    // Recorded only for a started tool; mustSettle measures the settle time from it.
    run.lastStart[instance - 1] = services_.clock.monotonic();
}

bool MultiFlash::Batchfile_Erzeugen(const QString& controlFile, const QString& jobFile, int job)
{
    return attempt(u"Batchfile_Erzeugen"_s, [&] {
        // If the write throws, the pointer is reset by attempt's failure form.
        setHourglass();
        services_.files.writeLines(controlFile, controlFileLines(services_.ini, jobFile, job));
        setDefaultPointer();
    });
}

void MultiFlash::moveStaleProtocolAside(const Run& run, int instance)
{
    // Whatever holds the name, a folder or an unreadable file too, would keep
    // the tool from writing its protocol.
    const auto taken = [this](const QString& path) {
        return services_.files.fileExists(path) || services_.files.folderExists(path);
    };
    const QString protocol = instanceFile(run.folder, instance, u".prt"_s);
    if (!taken(protocol))
        return;
    // With MBE0002_old1.prt taken, instance 2's protocol becomes MBE0002_old2.prt. A failing
    // rename throws to the caller's attempt.
    for (int number = 1;; ++number) {
        const QString aside = instanceFile(run.folder, instance, u"_old"_s + QString::number(number) + u".prt"_s);
        if (!taken(aside)) {
            services_.files.rename(protocol, aside);
            return;
        }
    }
}

bool MultiFlash::startFlashTool(Run& run, int job)
{
    // Looked up at each start, so a path changed mid-run applies to the next start.
    const ToolPath flashTool = services_.tools.app(toolfile::FlashIniKey);
    std::optional<kit::AppError> missing;
    // When missing is set, the step itself returned normally and attempt reports success, so
    // missing must be checked first.
    const bool started = attempt(schedulerProcedure, [&] {
        try {
            launchFlashTool(run, job, flashTool);
        } catch (const kit::AppError& error) {
            // A missing program stays missing: a retry would only repeat the box.
            if (error.number != kit::fileNotFound().number && error.number != kit::pathNotFound().number
                && error.number != kit::watcherUnusableNumber)
                throw;
            missing = error;
        }
    });
    if (!missing)
        return started;
    // Set here by hand because attempt saw no failure.
    lastFailure_ = missing->description;
    if (!run.missingToolShown) {
        run.missingToolShown = true;
        // The folder is named only when one is configured.
        const QString program = flashTool.configured ? flashTool.folder + u'\\' + toolfile::FlashToolProgram
                                                     : toolfile::FlashToolProgram;
        // The watcher's failure names its own program.
        const QString description = missing->number == kit::watcherUnusableNumber
                                        ? missing->description
                                        : missing->description + u": "_s + program;
        setDefaultPointer();
        services_.prompter.message(
            kit::locationText({missing->number, description}, u"mod_quilmar\\"_s + schedulerProcedure),
            kit::BoxStyle::OkOnly, QString());
    }
    return false;
}

void MultiFlash::launchFlashTool(Run& run, int job, const ToolPath& flashTool)
{
    // An unconfigured tool is treated as a missing file and so is reported once as missing.
    if (!flashTool.configured)
        throw kit::fileNotFound();
    const InstanceRow& instance = run.instances[run.jobs[job - 1].instance - 1];
    const QString controlFile = instanceFile(run.folder, run.jobs[job - 1].instance, u".CTL"_s);
    // Replaces the instance's previous process. chopped(4) drops ".CTL", so F\MBE0001.CTL is
    // passed as -BATCH= followed by F\MBE0001.
    run.tool[run.jobs[job - 1].instance - 1] = services_.processes.start(kit::CommandLine()
                                  .value(flashTool.folder)
                                  .text(u'\\' + toolfile::FlashToolProgram + u" -RUN -BATCH="_s)
                                  .value(controlFile.chopped(4))
                                  .text(u" -INTERFACE="_s)
                                  .value(instance.interfaceName)
                                  .text(u" -UNIT="_s)
                                  .value(instance.unit)
                                  .text(u" -TESTER_ID="_s)
                                  .value(services_.testerAddress())
                                  .start(kit::WindowStyle::NormalFocus));
}

void MultiFlash::fail(Run& run, int job, const QString& reason)
{
    finish(run, job, u"Nicht gestartet: "_s + reason);
}

void MultiFlash::finish(Run& run, int job, const QString& result)
{
    JobRow& row = run.jobs[job - 1];
    row.state = JobState::Finished;
    row.result = result;
    run.instances[row.instance - 1].busy = false;
}

milliseconds MultiFlash::settleTime()
{
    // " 5 " gives 5 s and "0" gives no wait; "abc" or "-1" give the default of 10 s.
    const QString text = services_.ini.ReadIni(u"Multiflash"_s, u"Settle_Seconds"_s, services_.tools.tableFile());
    bool isNumber = false;
    const int seconds = text.trimmed().toInt(&isNumber);
    if (!isNumber || seconds < 0)
        return DefaultSettleTime;
    return std::chrono::seconds(seconds);
}

bool MultiFlash::attempt(const QString& procedure, const std::function<void()>& step)
{
    // A new runner per call; the form's handler runs for each failure, so lastFailure_ holds the
    // description of the last one.
    kit::StepRunner runner(services_.prompter);
    const kit::ErrorForm form {[this, procedure](const kit::AppError& error) {
                                   lastFailure_ = error.description;
                                   setDefaultPointer();
                                   return kit::locationText(error, u"mod_quilmar\\"_s + procedure);
                               },
                               kit::BoxStyle::OkOnly, QString(), {}};
    for (int attemptNumber = 0; attemptNumber < StepAttempts; ++attemptNumber) {
        if (runner.run(form, step))
            return true;
    }
    return false;
}

}
