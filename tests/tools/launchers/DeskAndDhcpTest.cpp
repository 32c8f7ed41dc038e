/*
 * Tests the launchers. DeskPrograms starts three programs by bare name. DhcpCommands runs the
 * program given by a callback with /Release or /Renew in a minimized window. In both, a failed
 * start shows the error's description in an OK box, and the hourglass ends up off.
 */
#include "tools/launchers/DeskPrograms.h"
#include "tools/launchers/DhcpCommands.h"

#include "tests/core/support/MainWindowFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// The desk programs start by bare file name, without arguments, in a normal
// window; the program search finds them in the program folder first.
TEST(DeskPrograms, StartByNameWithoutArguments)
{
    MainWindowSetup t;
    DeskPrograms desk(t.processes, t.prompter);
    desk.ExtTimer_Click();
    desk.Convert_Click();
    desk.open_Munvale_Click();
    ASSERT_EQ(t.processes.starts.size(), 3u);
    EXPECT_EQ(t.processes.starts[0], (kit::ProcessStart {u"Lumitak.exe"_s, {}, QString(), kit::WindowStyle::NormalFocus}));
    EXPECT_EQ(t.processes.starts[1], (kit::ProcessStart {u"Zifferon.exe"_s, {}, QString(), kit::WindowStyle::NormalFocus}));
    EXPECT_EQ(t.processes.starts[2], (kit::ProcessStart {u"Munvale.exe"_s, {}, QString(), kit::WindowStyle::NormalFocus}));
}

TEST(DeskPrograms, AFailedStartShowsItsDescription)
{
    MainWindowSetup t;
    DeskPrograms desk(t.processes, t.prompter);
    // Every start now fails with this error; the box shows only its description.
    t.processes.failure = kit::AppError {53, u"File not found"_s};
    t.prompter.expectMessage(u"File not found"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    desk.Convert_Click();
}

// "ipconfig /Release" and "/Renew" through the program the machine names,
// minimized; the hourglass shows while it starts, and never afterwards.
TEST(DhcpCommands, StartTheMachinesIpconfigWithItsSwitch)
{
    MainWindowSetup t;
    QString program = u"C:\\WINDOWS\\system32\\ip config.exe"_s;
    // The lambda captures program by reference, so changing it between clicks changes the next
    // start; the path with a space stays one program name.
    DhcpCommands dhcp(t.processes, t.prompter, [&program] { return program; });
    dhcp.DHCPLOGOFF_Click();
    program = u"ipconfig"_s;
    dhcp.DHCPLOGON_Click();
    ASSERT_EQ(t.processes.starts.size(), 2u);
    EXPECT_EQ(t.processes.starts[0], (kit::ProcessStart {u"C:\\WINDOWS\\system32\\ip config.exe"_s, {u"/Release"_s}, QString(),
                                                         kit::WindowStyle::MinimizedFocus}));
    EXPECT_EQ(t.processes.starts[1],
              (kit::ProcessStart {u"ipconfig"_s, {u"/Renew"_s}, QString(), kit::WindowStyle::MinimizedFocus}));
    EXPECT_FALSE(t.hourglassShown());

    t.processes.failure = kit::AppError {53, u"File not found"_s};
    bool hourglassDuringBox = true;
    // Records whether the hourglass shows while the error box is open; it must already be off by
    // then.
    t.prompter.whileShown = [&](const kit::test::ScriptedPrompter::Box&) { hourglassDuringBox = t.hourglassShown(); };
    t.prompter.expectMessage(u"File not found"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    dhcp.DHCPLOGON_Click();
    EXPECT_FALSE(hourglassDuringBox);
    EXPECT_FALSE(t.hourglassShown());
}

}
}
