/*
 * Checks the order of calls each launcher's prologue makes before its tool starts, as
 * RecordingLaunchCalls logs them, and which program then starts. Further tests cover which
 * interface names lead to Command12_Click, the unit text handed to the CAN check, a shutdown
 * arriving during a wait, and a start that fails in the process starter. Every case builds a fresh
 * LauncherSetup, so logs, files and started processes never carry over between cases.
 */
#include "tests/tools/launchers/LauncherFixture.h"

#include "core/state/ProgramState.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Each launcher's prologue on a remote interface, as recorded calls ("*": the
// hourglass shows), and what it starts.
TEST(LaunchPrologue, EachLauncherRunsItsOwnOrder)
{
    // calls is the expected log; fileTextKept tells whether state.FileText must survive; an empty
    // program means nothing may be started.
    struct Case {
        const char* launcher;
        std::function<void(LauncherSetup&)> run;
        Log calls;
        bool fileTextKept;
        QString program;
    };
    // The first row runs only the prologue with the flash tool's order, so nothing starts. The
    // "newer flash tool" row logs the same calls and then starts yrf.exe.
    const Case cases[] = {
        {"flash tool", [](LauncherSetup& t) { LaunchPrologue(t.calls, *t.chosen, t.state, *t.form, *t.form).run(launchorder::flashTool); },
         {"Command12_Click*", "CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*", "CheckCanInterface(Remote:X,0,F1)*"},
         false, QString()},
        {"newer flash tool", [](LauncherSetup& t) { t.launchers->Command4_Click(); },
         {"Command12_Click*", "CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*", "CheckCanInterface(Remote:X,0,F1)*"},
         false, u"C:\\Program Files\\YRF\\yrf.exe"_s},
        {"tool set", [](LauncherSetup& t) { t.launchers->Command3_Click(); },
         {"Command12_Click", "CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*"}, false,
         u"C:\\CORVANE\\BIN\\rigbox32.EXE"_s},
        {"interface-handler server", [](LauncherSetup& t) { t.launchers->Command14_Click(); },
         {"CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*", "CheckCanInterface(Remote:X,0,F1)"}, false,
         u"C:\\CORVANE\\BIN\\ifhsrv32.EXE"_s},
        {"test-procedure tool", [](LauncherSetup& t) { t.launchers->Command7_Click(); },
         {"CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*", "WaitSeconds(2)*", "CheckCanInterface(Remote:X,0,F1)*",
          "API_IFH_del_Click"},
         true, u"C:\\Program Files\\BRAX\\Braxload.EXE"_s},
        {"coding tool", [](LauncherSetup& t) { t.launchers->Command10_Click(); },
         {"Command12_Click", "CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*"}, false,
         u"C:\\QXN\\TXT\\QXNEXPER.EXE"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launcher);
        LauncherSetup t;
        // Interface Remote:X, unit index 0 and tester F1; these reach the check as
        // "Remote:X,0,F1".
        t.setPanel(u"Remote:X"_s, 0, u"F1"_s);
        // A non-empty marker, so the check below can see whether the launch cleared FileText. Only
        // the test-procedure tool keeps it.
        t.state.FileText = u"scratch"_s;
        c.run(t);
        EXPECT_EQ(t.log, c.calls);
        EXPECT_EQ(t.state.FileText.isEmpty(), !c.fileTextKept);
        // Most steps log "*", yet after every launch the pointer must be back to the default.
        EXPECT_FALSE(t.hourglassShown());
        if (c.program.isEmpty()) {
            EXPECT_TRUE(t.processes.starts.empty());
        } else {
            // ASSERT ends the case before starts[0] is read when the count is not one.
            ASSERT_EQ(t.processes.starts.size(), 1u);
            EXPECT_EQ(t.processes.starts[0].program, c.program);
            EXPECT_EQ(t.processes.starts[0].window, kit::WindowStyle::NormalFocus);
        }
    }
}

TEST(LaunchPrologue, OnlyAnInterfaceBeginningWithRemoteColonOpensTheRemotePage)
{
    // The prefix "Remote:" is compared without case: "REMOTE:X" and "remote:x" qualify, "REMOTE"
    // lacks the colon, and "STD:OBD" is another prefix.
    for (const auto& [interfaceName, opens] :
         {std::pair {u"REMOTE:X"_s, true}, {u"remote:x"_s, true}, {u"REMOTE"_s, false}, {u"STD:OBD"_s, false}}) {
        LauncherSetup t;
        t.setPanel(interfaceName, 0, u"F1"_s);
        t.launchers->Command3_Click();
        // The empty check guards front(); only a qualifying name makes Command12_Click the first
        // logged call.
        EXPECT_EQ(!t.log.empty() && t.log.front() == "Command12_Click", opens) << interfaceName.toStdString();
    }
}

// The unit text of the check: the unit's list index, or "0".
TEST(LaunchPrologue, TheCanCheckGetsTheUnitsListIndexOrZero)
{
    LauncherSetup t;
    // Unit index 2 on the panel: CheckUnitIndex passes "2", CheckUnitZero passes "0" whatever is
    // selected.
    t.setPanel(u"STD:OBD"_s, 2, u"F1"_s);
    // Runs just these two steps instead of a launcher's whole order.
    LaunchPrologue(t.calls, *t.chosen, t.state, *t.form, *t.form).run({LaunchStep::CheckUnitIndex, LaunchStep::CheckUnitZero});
    EXPECT_EQ(t.log, (Log {"CheckCanInterface(STD:OBD,2,F1)", "CheckCanInterface(STD:OBD,0,F1)"}));
}

// A shutdown inside a wait of the prologue: nothing after the wait runs,
// nothing starts, and the pointer is the default again.
TEST(LaunchPrologue, AWindowUnloadedDuringAWaitEndsTheLaunch)
{
    // Four launchers whose orders, per the first test, all include WaitSeconds(1).
    for (const auto& [name, launch] : std::initializer_list<std::pair<const char*, void (ToolLaunchers::*)()>> {
             {"Command3", &ToolLaunchers::Command3_Click}, {"Command4", &ToolLaunchers::Command4_Click},
             {"Command7", &ToolLaunchers::Command7_Click}, {"Command14", &ToolLaunchers::Command14_Click}}) {
        SCOPED_TRACE(name);
        LauncherSetup t;
        // FERLIN.INI's bytes before the launch, to show that no INI write happens once the wait
        // has ended the launch.
        const std::string before = t.read("C:\\SPARLINT\\BIN\\FERLIN.INI");
        // The first wait unloads the form, as a shutdown arriving while the prologue waits would.
        t.calls.onWait = [&t](int) { t.form->unload(); };
        (t.launchers.get()->*launch)();
        ASSERT_FALSE(t.log.empty());
        EXPECT_EQ(t.log.back(), "WaitSeconds(1)*") << "the wait is the last step";
        EXPECT_TRUE(t.form->isUnloaded());
        EXPECT_TRUE(t.processes.starts.empty());
        EXPECT_FALSE(t.hourglassShown());
        EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\FERLIN.INI"), before);
    }
}

// A start that fails: the pointer is the default before its box shows, which
// gives the failure's description, and the command ends.
TEST(LaunchPrologue, AFailingStartIsReportedOnceWithTheDefaultPointer)
{
    LauncherSetup t;
    // The starter throws this error; the box that follows must show its description.
    t.processes.failure = kit::AppError {53, u"File not found"_s};
    // Starts true, so the check below also fails if the box is never shown.
    bool hourglassDuringBox = true;
    // Samples the pointer at the moment the box is shown, not after it closes.
    t.prompter.whileShown = [&](const kit::test::ScriptedPrompter::Box&) { hourglassDuringBox = t.hourglassShown(); };
    // OkOnly with no icon, unlike the launchers' questions, which use OkCancel.
    t.prompter.expectMessage(u"File not found"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.launchers->Command3_Click();
    EXPECT_FALSE(hourglassDuringBox);
    EXPECT_FALSE(t.hourglassShown());
}

}
}
