// Batch runs of the flash tool on the demo: the running Quilmar starts the
// flash tool's stand-in in the Komfort and the Expert batch mode and watches
// each run until the stand-in has removed its control file.
#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"
#include "tests/support/ProcessActivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

const std::string endMarker = "[Batch]\r\nEND=on\r\n";

using Quilmar = DemoSessionTest;

TEST_F(Quilmar, OnTheDemoTheBatchModesRunTheFlashToolAndWatchIt)
{
    const fs::path batch = drive / "SPARLINT" / "Batch";
    const fs::path flashLog = drive / "SPARLINT" / "BIN" / "SPARLINT.EXE.log";
    const fs::path editorLog = drive / "WINDOWS" / "system32" / "notepad.exe.log";
    const fs::path& presses = steps;

    // The demo's Komfort run, made longer so that the watch is seen over
    // several of its cycles; the Expert run: a fatal result.
    std::string komfort = kit::test::readFile(batch / "TEST.ctl");
    for (const std::string key : {"ProtocolDelayMs=", "DeleteGapMs="})
        komfort.replace(komfort.find(key) + key.size(), 4, "3000");
    kit::test::writeFile(batch / "TEST.ctl", komfort);
    kit::test::writeFile(batch / "Expert.CTL", "[MULTIFLASH]\r\nMF_SG_ADR=12\r\n[STANDIN]\r\nScenario=fatal\r\n"
                                               "ProtocolDelayMs=3000\r\nDeleteGapMs=3000\r\n");
    kit::test::writeFile(batch / "Expert.prt", "[MULTIFLASH]\r\nERG=FROM AN EARLIER RUN\r\n");

    seedDemoSettings();
    ASSERT_TRUE(start());

    // The version check has found the flash tool and enabled its button.
    ASSERT_TRUE(versionChecked());

    struct Run {
        const char* mode;
        const char* file;
        std::string arguments;
        const char* result;
    };
    const Run runs[] = {
        {"1", "TEST.ctl", "\"-RUN\" \"-BATCH=C:\\\\SPARLINT\\\\Batch\\\\TEST\" \"-INTERFACE=STD:OBD\" \"-UNIT=_\"", "OKAY"},
        {"2", "Expert.CTL",
         "\"-RUN\" \"-BATCH=C:\\\\SPARLINT\\\\Batch\\\\Expert\" \"-INTERFACE=STD:OBD\" \"-UNIT=_\" \"-TESTER_ID=F1\"",
         "FATAL: FLASH ABGEBROCHEN"},
    };
    std::string pressLines;
    for (std::size_t index = 0; index < std::size(runs); ++index) {
        const Run& run = runs[index];
        SCOPED_TRACE(run.mode);
        const std::string name = std::string(run.file).substr(0, std::string(run.file).size() - 4);
        pressLines += std::string("slider ") + run.mode + "\nfile " + run.file + "\npress Command1\n";
        kit::test::writeFile(presses, pressLines);

        ASSERT_TRUE(waitFor([&] { return linesOf(flashLog).size() == index + 1; })) << kit::test::readFile(boxes);
        const kit::test::ProcessActivity watching = kit::test::activityOf(static_cast<pid_t>(quilmar.processId()));
        EXPECT_EQ(linesOf(flashLog).back(), run.arguments);

        // While the tool runs, the watch only waits.
        ASSERT_TRUE(waitFor([&] { return !fs::exists(batch / run.file); }));
        EXPECT_TRUE(kit::test::onlyWaitedSince(static_cast<pid_t>(quilmar.processId()), watching));

        // The marker goes into name & ".ctl" once the tool has removed its file.
        ASSERT_TRUE(waitFor([&] { return kit::test::readFile(batch / (name + ".ctl")) == endMarker; }));

        EXPECT_EQ(kit::ini::read(batch / (name + "_.prt"), "MULTIFLASH", "ERG"), run.result);
        ASSERT_TRUE(waitFor([&] { return linesOf(editorLog).size() == index + 1; }));
        EXPECT_EQ(linesOf(editorLog).back(), "\"" + (batch / (name + "_.prt")).string() + "\"");
    }
    EXPECT_EQ(kit::test::readFile(boxes), "") << "no box waited for an answer";

    EXPECT_TRUE(endsOnSigterm(quilmar));
}

// A flash tool that hands its run to a process of its own and returns at
// once: the watch goes on until that process has removed the control file,
// then shows the protocol it wrote and writes the end marker; no box says the
// tool ended without a protocol.
TEST_F(Quilmar, OnTheDemoTheWatchFollowsAFlashToolThatHandsItsRunToAChild)
{
    const fs::path batch = drive / "SPARLINT" / "Batch";
    const fs::path editorLog = drive / "WINDOWS" / "system32" / "notepad.exe.log";
    ASSERT_TRUE(kit::ini::write(drive / "SPARLINT" / "BIN" / "standin.ini", "SPARLINT.EXE", "HandOff", "1"));

    seedDemoSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(versionChecked());

    kit::test::writeFile(steps, "slider 1\nfile TEST.ctl\npress Command1\n");
    ASSERT_TRUE(waitFor([&] { return linesOf(editorLog).size() == 1; })) << kit::test::readFile(boxes);
    EXPECT_EQ(linesOf(editorLog).back(), "\"" + (batch / "TEST_.prt").string() + "\"");
    EXPECT_EQ(kit::ini::read(batch / "TEST_.prt", "MULTIFLASH", "ERG"), "OKAY");
    ASSERT_TRUE(waitFor([&] { return kit::test::readFile(batch / "TEST.ctl") == endMarker; }));
    EXPECT_EQ(kit::test::readFile(boxes), "") << "no box waited for an answer";

    EXPECT_TRUE(endsOnSigterm(quilmar));
}

}
