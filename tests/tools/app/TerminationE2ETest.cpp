// SIGTERM ends Quilmar on the demo wherever a user could be waiting: in a
// box, in one of the kit's modal windows, in a batch watch or a multi-flash
// run; so do SIGHUP (the terminal it runs in closed) and SIGINT (Ctrl-C in
// that terminal). The shutdown still runs: the user leaves the shared register.
#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

// How long the program may take to end after SIGTERM.
constexpr int endDeadlineMs = 10000;

struct Waiting {
    const char* name;
    // Settings added to the demo's own.
    const char* settings;
    // Prepares the demo's drive; may be empty.
    std::function<void(const fs::path& drive)> arrange;
    // The user's steps once the window shows.
    const char* steps;
    // A line of the modal log that tells the user is now being waited for;
    // empty: any line.
    const char* modal;
    // Else this tells it (the flash tool started, the scheduler's tables written).
    std::function<bool(const fs::path& drive)> waiting;
    int signal = SIGTERM;
};

bool flashToolStarted(const fs::path& drive)
{
    return !linesOf(drive / "SPARLINT" / "BIN" / "SPARLINT.EXE.log").empty();
}

TEST(Quilmar, OnTheDemoAnEndingSignalEndsTheProgramWhereverAUserIsWaited)
{
    const char* quiet = "Show Tips at Startup=0\nonline_update=False\n";
    const Waiting cases[] = {
        {"the start-up's update question", "Show Tips at Startup=0\n", {}, "", "Online Update", {}},
        {"the version check's box of a file without a version", quiet,
         [](const fs::path& drive) {
             // A new file: the copy's program is a link to the demo's.
             fs::remove(drive / "YRF" / "yrf.exe");
             kit::test::writeFile(drive / "YRF" / "yrf.exe", "no version here\n");
         },
         "",
         "Versions-Info", {}},
        {"the tips at start-up", "online_update=False\n", {}, "", "", {}},
        {"the start-up's update question, the terminal closed", "Show Tips at Startup=0\n", {}, "", "Online Update", {},
         SIGHUP},
        {"the About window, Ctrl-C", quiet, {}, "menu Info_Click 0\n", "", {}, SIGINT},
        {"the About window", quiet, {}, "menu Info_Click 0\n", "", {}},
        {"the editor choice", quiet, {}, "menu EDITOR_select_Click 0\n", "", {}},
        {"the path settings", quiet, {}, "menu Pfadeinstellungen_Click 0\n", "", {}},
        {"the check-character window", quiet, {}, "menu FGChecksum_Click 0\n", "", {}},
        {"a batch watch", quiet,
         [](const fs::path& drive) {
             kit::test::writeFile(drive / "SPARLINT" / "Batch" / "LANG.ctl",
                                  "[STANDIN]\r\nProtocolDelayMs=20000\r\nDeleteGapMs=0\r\n");
         },
         "slider 1\nfile LANG.ctl\npress Command1\n", nullptr, flashToolStarted},
        {"a multi-flash run", quiet,
         [](const fs::path& drive) {
             ASSERT_TRUE(kit::ini::write(drive / "SPARLINT" / "BIN" / "standin.ini", "SPARLINT.EXE", "ProtocolDelayMs", "20000"));
         },
         "slider 3\nfile ZWEI_CAN.ct2\npress Command1\n", nullptr,
         [](const fs::path& drive) { return fs::exists(drive / "SPARLINT" / "Batch" / "Tab_Inst.txt") && flashToolStarted(drive); }},
    };
    for (const Waiting& c : cases) {
        SCOPED_TRACE(c.name);
        DemoSession session;
        const fs::path& drive = session.drive;
        const fs::path& modalLog = session.boxes;
        QProcess& quilmar = session.quilmar;
        const std::string& userName = session.userName;
        session.seedDemoSettings(c.settings);
        if (c.arrange)
            c.arrange(drive);
        kit::test::writeFile(session.steps, c.steps);
        ASSERT_TRUE(session.start());

        const auto waited = [&] {
            if (c.waiting)
                return c.waiting(drive);
            const std::string opened = kit::test::readFile(modalLog);
            return !opened.empty() && opened.find(c.modal) != std::string::npos;
        };
        ASSERT_TRUE(waitFor(waited)) << kit::test::readFile(modalLog);
        ::kill(static_cast<pid_t>(quilmar.processId()), c.signal);
        const bool ended = quilmar.waitForFinished(endDeadlineMs);
        if (!ended) {
            quilmar.kill();
            quilmar.waitForFinished();
        }
        ASSERT_TRUE(ended) << "still running; modal windows and boxes: " << kit::test::readFile(modalLog);
        EXPECT_EQ(quilmar.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(quilmar.exitCode(), 0);
        EXPECT_FALSE(kit::ini::read(drive / "DATA" / "WfxUser.dat", userName, "Rechner_Name").has_value())
            << "the user is still in the register";
    }
}

}
