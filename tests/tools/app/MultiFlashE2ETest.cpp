#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"
#include "tests/support/ProcessActivity.h"

#include <QThread>

#include <gtest/gtest.h>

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

}
