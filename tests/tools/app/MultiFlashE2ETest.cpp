#include "platform/identity/Identity.h"
#include "platform/ini/IniFile.h"
#include "tests/support/DemoRun.h"
#include "tests/support/ScopedEnv.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

// User and system CPU time the process has used so far, in seconds.
double cpuSeconds(qint64 pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14)
            ticks += std::stol(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The demo's job file, five jobs on two CAN units, started by the user in the
// running Quilmar's multi-batch mode; the flash tool's stand-in plays each
// batch run as the job's procedure file says: every job ends, the fatal one
// leaves its protocol copy, and Quilmar sleeps while it waits between cycles.
TEST(Quilmar, OnTheDemoTheMultiFlashRunEndsEveryJob)
{
    kit::test::TempFolder temp;
    const fs::path target = temp / "demo";
    layOut(target);
    const fs::path machineConfig = target / "machine.ini";
    const fs::path drive = target / "c";
    const fs::path batch = drive / "SPARLINT" / "Batch";
    const fs::path boxes = temp / "boxes.log";
    const fs::path steps = temp / "steps.txt";
    // Each batch run of the flash tool's stand-in lasts long enough that the
    // scheduler's wait can be measured while both tools work.
    const fs::path flashFolder = drive / "SPARLINT" / "BIN";
    ASSERT_TRUE(kit::ini::write(flashFolder / "standin.ini", "SPARLINT.EXE", "ProtocolDelayMs", "12000"));
    ASSERT_TRUE(kit::ini::write(flashFolder / "standin.ini", "SPARLINT.EXE", "DeleteGapMs", "300"));
    // The stand-in reads its INI values at once.
    ASSERT_TRUE(kit::ini::write(drive / "QUILMAR" / "quilmar.ini", "Multiflash", "Settle_Seconds", "2"));

    const fs::path configHome = temp / "config";
    seedDemoSettings(target, configHome);
    const kit::test::ScopedEnv machineVariable("KIT_MACHINE_CONFIG", machineConfig.string());
    const std::string userName = kit::machineIdentity().userName.toStdString();

    QProcess quilmar;
    QProcessEnvironment environment = environmentFor(target, machineConfig, configHome);
    environment.insert("KIT_STEPS_FILE", QString::fromStdString(steps.string()));
    environment.insert("KIT_MODAL_LOG", QString::fromStdString(boxes.string()));
    quilmar.setProcessEnvironment(environment);
    quilmar.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quilmar.start(binDir + "/QuilmarTestHooks", {});
    ASSERT_TRUE(quilmar.waitForStarted(10000));

    // The version check has found the flash tool and enabled its button; the
    // user starts the multi-batch mode on the job file.
    ASSERT_TRUE(waitFor([&] { return kit::ini::read(drive / "DATA" / "WfxUser.dat", userName, "SPARLIN_Ver").has_value(); },
                        60000))
        << kit::test::readFile(boxes);
    kit::test::writeFile(steps, "slider 3\nfile ZWEI_CAN.ct2\npress Command1\n");
    const fs::path jobTable = batch / "Tab_Inst.txt";
    ASSERT_TRUE(waitFor([&] { return fs::exists(jobTable); }, 60000)) << kit::test::readFile(boxes);
    // Jobs 1 and 2 run (job 2 once the settle time has passed); while both
    // tools work, the scheduler only waits and looks in one-second cycles.
    const fs::path startLog = flashFolder / "SPARLINT.EXE.log";
    ASSERT_TRUE(waitFor([&] { return count(kit::test::readFile(startLog), "\n") == 2; }, 60000));
    QThread::msleep(1000);
    const double cpuBefore = cpuSeconds(quilmar.processId());
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(6000);
    const double cpuWaiting = cpuSeconds(quilmar.processId()) - cpuBefore;
    const double wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
    EXPECT_EQ(count(kit::test::readFile(startLog), "\n"), 2u) << "nothing started while measuring";
    EXPECT_LT(cpuWaiting, 0.01 * wallSeconds) << cpuWaiting << " s of CPU in " << wallSeconds << " s";

    // Every job row: number, instance, state "2" (finished), result.
    const auto allFinished = [&] {
        std::istringstream table(kit::test::readFile(jobTable));
        int finished = 0;
        for (std::string row; std::getline(table, row);) {
            std::istringstream columns(row);
            std::string job, instance, state;
            finished += columns >> job >> instance >> state && state == "2";
        }
        return finished == 5;
    };
    ASSERT_TRUE(waitFor(allFinished, 180000)) << kit::test::readFile(jobTable);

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

    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    ASSERT_TRUE(quilmar.waitForFinished(15000));
    EXPECT_EQ(quilmar.exitCode(), 0);
}

}
