#pragma once

#include "platform/error/AppError.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/process/ProcessStarter.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tools/files/ToolFiles.h"
#include "tools/multiflash/MultiFlash.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quilmar::test {

// The flash tool as the scheduler meets it, in this process: every start of
// SPARLINT.EXE becomes a tool that works through its control file in rounds
// of events (one per second of the scheduler's waits). After protocolAfter
// rounds it writes MBE000<n>.prt with the result its procedure file is given
// in `results`, after removeAfter rounds it removes its control file, and it
// ends with the later of the two. With endAfter it ends after that many
// rounds instead: killed before its work is done, it does nothing more; after
// it, its processes live on. With ownEndAfter its own process ends after that
// many rounds while the processes it started live on until its end (a
// launcher's child, a helper it leaves behind). With unseenAfter the starter
// loses sight of the run after that many rounds (its watcher killed or
// stopped): the run is then Unseen once the tool's own process has ended,
// whatever still works. A tool's run id is its start's number from 1. Other
// starts (the editor) are only recorded.
class SimulatedFlashTool : public kit::ProcessStarter {
public:
    struct Start {
        int round;       // the round of events after which it started: the scheduler's cycle
        QString program;
        QStringList arguments;
        std::string controlFile; // the control file's bytes as the tool found them
        // What it read at its start: ZBNUMMER and CabdFormat of ferlin.ini, CabdFormat of SPARLINT.ini.
        std::string iniValues;
    };

    SimulatedFlashTool(MainWindowSetup& setup) : setup_(setup) {}

    qint64 start(const kit::ProcessStart& request) override
    {
        if (!request.program.endsWith(QStringLiteral("\\SPARLINT.EXE"))) {
            others.push_back(request);
            return 1;
        }
        if (failure)
            throw *failure;
        const QString base = request.arguments.at(1).mid(QStringLiteral("-BATCH=").size());
        const std::string control = setup_.read(base.toStdString() + ".CTL");
        const auto value = [this](const char* file, const char* section, const char* key) {
            return setup_.iniValue(std::string("C:\\SPARLINT\\BIN\\") + file, section, key).value_or("");
        };
        starts.push_back({round, request.program, request.arguments, control,
                          value("FERLIN.INI", "Kennfeldprog", "ZBNUMMER") + "/" + value("FERLIN.INI", "SETUP", "CabdFormat")
                              + "/" + value("SPARLINT.INI", "EINSTELLUNGEN", "CabdFormat")});
        const std::string marker = "MF_PABD=";
        const auto from = control.find(marker) + marker.size();
        const std::string procedure = control.substr(from, control.find('\r', from) - from);
        const auto result = results.find(procedure);
        const auto id = static_cast<qint64>(starts.size());
        const int end = endAfter.value_or(std::max(protocolAfter, removeAfter));
        running_.push_back({base.toStdString(), 0, result == results.end() ? "Programmierung i.O." : result->second, id,
                            protocolAfter, removeAfter, end, ownEndAfter.value_or(end), unseenAfter});
        return id;
    }

    kit::RunState runState(qint64 runId) override
    {
        if (unseen.contains(runId))
            return ownEnded.contains(runId) ? kit::RunState::Unseen : kit::RunState::Running;
        if (ended.contains(runId))
            return kit::RunState::Ended;
        return ownEnded.contains(runId) ? kit::RunState::Leftovers : kit::RunState::Running;
    }

    // One round of events: each running tool moves on by one second.
    void passSecond()
    {
        ++round;
        for (Tool& tool : running_) {
            ++tool.age;
            if (tool.age == tool.protocolAfter && tool.age <= tool.end)
                setup_.write(tool.base + ".prt", "[MULTIFLASH]\nERG=" + tool.result + "\n");
            if (tool.age == tool.removeAfter && tool.age <= tool.end)
                setup_.remove(tool.base + ".CTL");
            if (tool.age == tool.ownEnd)
                ownEnded.insert(tool.id);
            if (tool.age == tool.unseen)
                unseen.insert(tool.id);
            if (tool.age == tool.end)
                ended.insert(tool.id);
        }
        std::erase_if(running_, [](const Tool& tool) { return tool.age >= tool.end; });
    }

    // The starts of the job with this procedure file, as recorded.
    const Start* startOf(const std::string& procedure) const
    {
        for (const Start& start : starts) {
            if (start.controlFile.find("MF_PABD=" + procedure + "\r\n") != std::string::npos)
                return &start;
        }
        return nullptr;
    }

    // For the tools started from now on.
    int protocolAfter = 1;
    int removeAfter = 1;
    std::optional<int> endAfter;
    std::optional<int> ownEndAfter;
    std::optional<int> unseenAfter;
    std::set<qint64> ended;
    std::set<qint64> unseen;
    std::set<qint64> ownEnded;
    std::map<std::string, std::string> results;
    std::optional<kit::AppError> failure;
    int round = 0;
    std::vector<Start> starts;
    std::vector<kit::ProcessStart> others;

private:
    struct Tool {
        std::string base;
        int age;
        std::string result;
        qint64 id;
        int protocolAfter;
        int removeAfter;
        int end;
        int ownEnd;
        std::optional<int> unseen;
    };

    MainWindowSetup& setup_;
    std::vector<Tool> running_;
};

// The scheduler on drive C: of a temporary folder: the flash tool in
// C:\SPARLINT\BIN, job files in C:\SPARLINT\Batch, the simulated flash tool,
// the fake clock and the scripted prompter.
class MultiFlashFixture : public testing::Test, public MainWindowSetup {
public:
    MultiFlashFixture()
    {
        state.EditorPath = QStringLiteral("C:\\WINDOWS\\notepad.exe");
        clock.onEvents = [this] {
            tool.passSecond();
            if (onRound)
                onRound(tool.round);
        };
    }

    // A job file of jobs given as (interface, unit, procedure file, ZB number).
    struct Job {
        std::string interfaceName;
        std::string unit;
        std::string procedure;
        std::string zbNumber = "7654321";
    };
    void writeJobFile(const std::vector<Job>& jobs, const std::string& name = "JOBS.ct2")
    {
        std::string text = "[Config]\nCount=" + std::to_string(jobs.size()) + "\n";
        for (std::size_t index = 0; index < jobs.size(); ++index) {
            const Job& job = jobs[index];
            text += "[MULTIFLASH" + std::to_string(index + 1) + "]\nMF_Interface=" + job.interfaceName
                    + "\nMF_Unit=" + job.unit + "\nMF_ZBNR=" + job.zbNumber + "\nMF_PABD=" + job.procedure
                    + "\nMF_PSGBD=psgbd" + std::to_string(index + 1) + "\nMF_SG_ADR=12\nMF_DATEN_DATEI=daten.da2"
                    + "\nMF_PROGRAMM_DATEI=prog.0pa\nMF_NAAB_DATEI=\nMF_DIAGNOSEPROTOKOLL=ja\nMF_FG_NUMMER=WBAXX00000XX00001\n";
        }
        write("C:\\SPARLINT\\Batch\\" + name, text);
    }

    void run(const QString& name = QStringLiteral("JOBS.ct2"))
    {
        scheduler.Multibatch_Start(QStringLiteral("C:\\SPARLINT\\Batch"), name);
    }

    std::string batch(const std::string& name) const { return read("C:\\SPARLINT\\Batch\\" + name); }
    bool inBatch(const std::string& name) const { return std::filesystem::exists(native("C:\\SPARLINT\\Batch\\" + name)); }

    SimulatedFlashTool tool {*this};
    ToolFiles toolFiles {ini, prompter, paths};
    kit::NativeFileOperations fileOperations {paths};
    QString tester = QStringLiteral("F1");
    bool closed = false;
    std::function<void(int round)> onRound;
    // The main window's word on waits for left processes, as given.
    std::vector<QString> notices;
    MultiFlash scheduler {{ini, toolFiles, tools, fileOperations, paths, tool, prompter, clock, state,
                           [this] { return tester; }, [this] { return closed; }, QLocale(QLocale::German, QLocale::Germany),
                           [this](const QString& text) { notices.push_back(text); }}};
};

// One scheduler with its drive, for a test that runs a table of cases.
struct MultiFlashSetup : MultiFlashFixture {
    void TestBody() override {}
};

}
