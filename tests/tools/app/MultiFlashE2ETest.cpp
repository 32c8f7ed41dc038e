#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"
#include "tests/support/ProcessActivity.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The rows of the job table in a state: number, instance, state ("1"
// running, "2" finished), result.
int jobsInState(const fs::path& jobTable, const std::string& wanted)
{
    std::istringstream table(kit::test::readFile(jobTable));
    int found = 0;
    for (std::string row; std::getline(table, row);) {
        std::istringstream columns(row);
        std::string job, instance, state;
        found += columns >> job >> instance >> state && state == wanted;
    }
    return found;
}

using Quilmar = DemoSessionTest;

// The demo's job file, five jobs on two CAN units, started by the user in the
// running Quilmar's multi-batch mode; the flash tool's stand-in plays each
// batch run as the job's procedure file says: every job ends, the fatal one
// leaves its protocol copy, and Quilmar sleeps while it waits between cycles.
TEST_F(Quilmar, OnTheDemoTheMultiFlashRunEndsEveryJob)
{
    const fs::path batch = drive / "SPARLINT" / "Batch";
    // Each batch run of the flash tool's stand-in lasts long enough that the
    // scheduler's wait can be measured while both tools work.
    const fs::path flashFolder = drive / "SPARLINT" / "BIN";
    ASSERT_TRUE(kit::ini::write(flashFolder / "standin.ini", "SPARLINT.EXE", "ProtocolDelayMs",
                                std::to_string(deadline(std::chrono::seconds(12)))));
    ASSERT_TRUE(kit::ini::write(flashFolder / "standin.ini", "SPARLINT.EXE", "DeleteGapMs", "300"));
    // The stand-in reads its INI values at once.
    ASSERT_TRUE(kit::ini::write(drive / "QUILMAR" / "quilmar.ini", "Multiflash", "Settle_Seconds", "2"));

    seedDemoSettings();
    ASSERT_TRUE(start());

    // The version check has found the flash tool and enabled its button; the
    // user starts the multi-batch mode on the job file.
    ASSERT_TRUE(versionChecked());
    kit::test::writeFile(steps, "slider 3\nfile ZWEI_CAN.ct2\npress Command1\n");
    const fs::path jobTable = batch / "Tab_Inst.txt";
    ASSERT_TRUE(waitFor([&] { return fs::exists(jobTable); })) << kit::test::readFile(boxes);
    const auto jobsIn = [&](const std::string& wanted) { return jobsInState(jobTable, wanted); };
    // Jobs 1 and 2 run (job 2 once the settle time has passed), and the
    // tables written after the start say so; while both tools work, the
    // scheduler only waits and looks in one-second cycles. Three of them show
    // a busy or polling wait, and end long before the first run does.
    const fs::path startLog = flashFolder / "SPARLINT.EXE.log";
    ASSERT_TRUE(waitFor([&] { return jobsIn("1") == 2; })) << kit::test::readFile(jobTable);
    const kit::test::ProcessActivity waiting = kit::test::activityOf(static_cast<pid_t>(quilmar.processId()));
    QThread::msleep(3000);
    EXPECT_TRUE(kit::test::onlyWaitedSince(static_cast<pid_t>(quilmar.processId()), waiting));
    EXPECT_EQ(count(kit::test::readFile(startLog), "\n"), 2u) << "nothing started while measuring";

    ASSERT_TRUE(waitFor([&] { return jobsIn("2") == 5; }, quiet::jobFile)) << kit::test::readFile(jobTable);

    EXPECT_EQ(kit::test::readFile(jobTable), "1  1  2  Programmierung i.O.\r\n"
                                             "2  2  2  Programmierung i.O.\r\n"
                                             "3  1  2  Programmierung i.O.\r\n"
                                             "4  2  2  Programmierung n.i.O. fataler Fehler\r\n"
                                             "5  1  2  Programmierung i.O.\r\n\r\n");
    EXPECT_EQ(kit::test::readFile(batch / "Tab_State.txt"), "1  False  STD:CAN  _\r\n2  False  STD:CAN  C\r\n\r\n");
    EXPECT_EQ(kit::test::readFile(batch / "MBE0002_err_JOB4.prt"),
              "[MULTIFLASH]\r\nERG=Programmierung n.i.O. fataler Fehler\r\n");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(batch)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("MBE", 0) == 0 && name != "MBE0002_err_JOB4.prt")
            left.push_back(name);
    }
    EXPECT_TRUE(left.empty()) << left.front();

    const std::string starts = kit::test::readFile(startLog);
    EXPECT_EQ(count(starts, "\n"), 5u);
    EXPECT_EQ(count(starts, "\"-BATCH=C:\\\\SPARLINT\\\\Batch\\\\MBE0001\" \"-INTERFACE=STD:CAN\" \"-UNIT=_\""), 3u);
    EXPECT_EQ(count(starts, "\"-BATCH=C:\\\\SPARLINT\\\\Batch\\\\MBE0002\" \"-INTERFACE=STD:CAN\" \"-UNIT=C\""), 2u);
    const std::string editor = kit::test::readFile(drive / "WINDOWS" / "system32" / "notepad.exe.log");
    EXPECT_EQ(count(editor, "Tab_State.txt"), 1u);
    EXPECT_EQ(count(editor, "Tab_Inst.txt"), 1u);
    EXPECT_EQ(kit::test::readFile(boxes), "") << "no box waited for an answer";

    EXPECT_TRUE(endsOnSigterm(quilmar));
}

// The demo's job file with a flash tool that hands each batch run to a
// process of its own and returns at once: each job ends with its own result,
// and the three jobs of unit "_" run one after another, each started only
// when the last one's processes have ended.
TEST_F(Quilmar, OnTheDemoTheMultiFlashRunWaitsForAFlashToolThatHandsItsRunToAChild)
{
    const fs::path batch = drive / "SPARLINT" / "Batch";
    const fs::path flashFolder = drive / "SPARLINT" / "BIN";
    ASSERT_TRUE(kit::ini::write(flashFolder / "standin.ini", "SPARLINT.EXE", "HandOff", "1"));
    ASSERT_TRUE(kit::ini::write(drive / "QUILMAR" / "quilmar.ini", "Multiflash", "Settle_Seconds", "0"));

    seedDemoSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(versionChecked());

    kit::test::writeFile(steps, "slider 3\nfile ZWEI_CAN.ct2\npress Command1\n");
    const fs::path jobTable = batch / "Tab_Inst.txt";
    const std::string finished = "1  1  2  Programmierung i.O.\r\n"
                                 "2  2  2  Programmierung i.O.\r\n"
                                 "3  1  2  Programmierung i.O.\r\n"
                                 "4  2  2  Programmierung n.i.O. fataler Fehler\r\n"
                                 "5  1  2  Programmierung i.O.\r\n\r\n";
    ASSERT_TRUE(waitFor([&] { return jobsInState(jobTable, "2") == 5; }, quiet::jobFile)) << kit::test::readFile(jobTable);
    EXPECT_EQ(kit::test::readFile(jobTable), finished);
    const std::string starts = kit::test::readFile(flashFolder / "SPARLINT.EXE.log");
    EXPECT_EQ(count(starts, "\"-UNIT=_\""), 3u);
    EXPECT_EQ(count(starts, "\"-UNIT=C\""), 2u);
    EXPECT_EQ(kit::test::readFile(boxes), "") << "no box waited for an answer";

    EXPECT_TRUE(endsOnSigterm(quilmar));
}

// A flash tool that leaves a helper behind (a licence service, a runtime's
// shared server) that outlives the run by minutes: once a job's protocol is
// read and its tool has ended, the unit's next job starts after a short
// wait, not when the helper ends; meanwhile no process below Quilmar runs
// under Quilmar's name.
TEST_F(Quilmar, OnTheDemoAHelperLeftBehindHoldsItsUnitOnlyAShortTime)
{
    const fs::path batch = drive / "SPARLINT" / "Batch";
    const fs::path flashFolder = drive / "SPARLINT" / "BIN";
    ASSERT_TRUE(kit::ini::write(flashFolder / "standin.ini", "SPARLINT.EXE", "HelperMs", "600000"));
    ASSERT_TRUE(kit::ini::write(drive / "QUILMAR" / "quilmar.ini", "Multiflash", "Settle_Seconds", "0"));
    // Two jobs of the demo's first one, on one unit.
    std::string jobs = kit::test::readFile(batch / "ZWEI_CAN.ct2");
    jobs = "[Config]\r\nCount=2\r\n" + jobs.substr(jobs.find("[MULTIFLASH1]"), jobs.find("[MULTIFLASH2]") - jobs.find("[MULTIFLASH1]"));
    std::string second = jobs.substr(jobs.find("[MULTIFLASH1]"));
    second.replace(0, std::string("[MULTIFLASH1]").size(), "[MULTIFLASH2]");
    kit::test::writeFile(batch / "HELFER.ct2", jobs + second);

    seedDemoSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(versionChecked());

    kit::test::writeFile(steps, "slider 3\nfile HELFER.ct2\npress Command1\n");
    const fs::path jobTable = batch / "Tab_Inst.txt";
    ASSERT_TRUE(waitFor([&] { return jobsInState(jobTable, "2") == 1; })) << kit::test::readFile(jobTable);
    // The names of the processes below Quilmar, while its first tool's helper
    // lives on.
    const auto namesBelow = [](pid_t top) {
        std::map<pid_t, std::pair<pid_t, std::string>> processes;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
                continue;
            std::istringstream rest(line.substr(line.rfind(')') + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            // As ps shows it: its command line's program, else its name.
            std::ifstream commandLine(entry.path() / "cmdline");
            std::string program;
            std::getline(commandLine, program, '\0');
            const std::string name = program.empty()
                                         ? line.substr(line.find('(') + 1, line.rfind(')') - line.find('(') - 1)
                                         : fs::path(program).filename().string();
            processes[std::atoi(entry.path().filename().c_str())] = {parent, name};
        }
        std::vector<std::string> names;
        for (const auto& [process, entry] : processes) {
            for (pid_t up = entry.first; up > 1 && processes.contains(up); up = processes[up].first) {
                if (up == top) {
                    names.push_back(entry.second);
                    break;
                }
            }
        }
        return names;
    };
    const std::vector<std::string> below = namesBelow(static_cast<pid_t>(quilmar.processId()));
    EXPECT_FALSE(below.empty()) << "the helper's watcher";
    const std::string quilmarName = fs::path(quilmar.program().toStdString()).filename().string();
    EXPECT_EQ(std::count(below.begin(), below.end(), quilmarName), 0) << "no process below runs under its name";
    EXPECT_TRUE(waitFor([&] { return jobsInState(jobTable, "2") == 2; })) << "within a minute, not ten";
    EXPECT_EQ(kit::test::readFile(jobTable), "1  1  2  Programmierung i.O.\r\n2  1  2  Programmierung i.O.\r\n\r\n");
    EXPECT_EQ(count(kit::test::readFile(flashFolder / "SPARLINT.EXE.log"), "\n"), 2u);
    EXPECT_EQ(kit::test::readFile(boxes), "") << "no box waited for an answer";
    EXPECT_TRUE(endsOnSigterm(quilmar));

    std::istringstream helpers(kit::test::readFile(flashFolder / "helpers.pid"));
    int helpersSeen = 0;
    for (pid_t helper = 0; helpers >> helper; ++helpersSeen)
        ::kill(helper, SIGKILL);
    EXPECT_EQ(helpersSeen, 2);
}

}
