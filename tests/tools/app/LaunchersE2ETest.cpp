#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

using Quilmar = DemoSessionTest;

// On the demo with its own settings, the version check reads the versions
// stamped on the stand-ins, so the tool buttons are enabled, and each button
// starts its stand-in with its arguments after writing what the tool reads.
TEST_F(Quilmar, OnTheDemoEachToolButtonStartsItsStandIn)
{
    const fs::path& presses = steps;
    seedDemoSettings();

    QProcessEnvironment environment = this->environment();
    // The stand-ins end by themselves once the test is done with them.
    environment.insert("KIT_STANDIN_LIFETIME_MS", "3000");
    // The test-procedure tool's start offers to delete the runtime's traces;
    // its default answer is No.
    environment.insert("KIT_ANSWER_BOXES", "1");
    ASSERT_TRUE(start(environment));

    // The version check registers what it found.
    ASSERT_TRUE(versionChecked("QXN_Ver"));
    EXPECT_EQ(kit::ini::read(users, userName, "SPARLIN_Ver"), "4.2.0.1");
    EXPECT_EQ(kit::ini::read(users, userName, "YRF_Ver"), "2.1.0.0");
    EXPECT_EQ(kit::ini::read(users, userName, "CORVANE_Ver"), "7.3.0.0");
    EXPECT_EQ(kit::ini::read(users, userName, "ZUV_SRV_Ver"), "1.4.0.0");
    EXPECT_EQ(kit::ini::read(users, userName, "QXN_Ver"), "5.1.0.0");

    struct Press {
        const char* button;
        fs::path log;
        std::string arguments;
    };
    const Press pressed[] = {
        {"Command3", drive / "CORVANE" / "BIN" / "rigbox32.EXE.log", ""},
        {"Command14", drive / "CORVANE" / "BIN" / "ifhsrv32.EXE.log", ""},
        {"Command4", drive / "YRF" / "yrf.exe.log", ""},
        {"Command7", drive / "BRAX" / "Braxload.EXE.log", "\"qvr_K40\""},
    };
    std::string pressLines;
    for (const Press& press : pressed) {
        pressLines += "press " + std::string(press.button) + "\n";
        kit::test::writeFile(presses, pressLines);
        EXPECT_TRUE(waitFor([&] { return linesOf(press.log).size() == 1; })) << press.button;
        EXPECT_EQ(linesOf(press.log), std::vector<std::string> {press.arguments}) << press.button;
    }
    // What the newer flash tool reads, written before its start.
    EXPECT_EQ(kit::ini::read(drive / "SPARLINT" / "BIN" / "anlage.ini", "KONFIGURATION", "Anlage"), userName);
    EXPECT_EQ(kit::ini::read(drive / "SPARLINT" / "BIN" / "SPARLINT.INI", "EINSTELLUNGEN", "CabdFormat"), "IPO");
    EXPECT_EQ(kit::ini::read(drive / "SPARLINT" / "BIN" / "FERLIN.INI", "Kennfeldprog", "ZBNUMMER"), "0012345");
    EXPECT_EQ(kit::test::readFile(boxes),
              "API/IFH-Trace löchen: Soll der API/APIOLD und der IFH/IFHOLD Trace gelöscht werden?\n")
        << "no other box waited for an answer";

    EXPECT_TRUE(endsOnSigterm(quilmar));
}

}
