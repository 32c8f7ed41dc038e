/*
 * Unit tests for ToolWindowCloser with a fake window directory and a fake clock. The fake
 * directory records each lookup and close as "find <title>" or "close <title>". The fake clock
 * adds "wait" to the same record. The tests check the order of closing, the pause before the
 * server, exact title matching, multi-instance mode, the limit on rounds for a tool set that will
 * not close, and the slot table ToolWindows.
 */
#include "core/windows/ToolWindowCloser.h"

#include "tests/support/FakeClock.h"
#include "tests/support/FakeWindowDirectory.h"

#include <gmock/gmock.h>

#include <algorithm>

using kit::test::FakeWindowDirectory;
using quilmar::ToolWindowCloser;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class ToolWindowCloserTest : public testing::Test {
protected:
    ToolWindowCloserTest()
    {
        // The wait shows up in the call record where it happens.
        clock.onEvents = [this] { windows.calls.push_back("wait"); };
    }

    void run()
    {
        // Elapsed time is measured on the fake clock, so waited shows how far the closer advanced
        // that clock.
        const auto before = clock.monotonic();
        closer.CloseToolWindows();
        waited = clock.monotonic() - before;
    }

    FakeWindowDirectory windows;
    kit::FakeClock clock;
    bool multiInstance = false;
    // The lambda reads multiInstance at each call, so a test can set it after the closer is built.
    ToolWindowCloser closer {windows, clock, [this] { return multiInstance; }};
    std::chrono::milliseconds waited {};
};

TEST_F(ToolWindowCloserTest, ClosesEverySuiteProgramInOrderAndTheServerLast)
{
    windows.open("Rigbox_32");
    windows.open("Rigbox_32");
    const auto server = windows.open("CORVANE Server");
    const auto yrf = windows.open("Yarrow Flasher   YRF");
    const auto brax = windows.open("BRAX - Loader");
    const auto hotSync = windows.open("HotSync Manager");
    const auto service = windows.open("IFH-Service");
    const auto qxn = windows.open("QXN-Expertentool - Kein Profil geladen");

    run();

    // Rigbox_32 is looked up and closed in rounds until a lookup finds none. The other tools are
    // each looked up and closed once. The wait then comes before the server, which closes last.
    EXPECT_THAT(windows.calls,
                ElementsAre("find Rigbox_32", "find Rigbox_32", "close Rigbox_32", "find Rigbox_32", "close Rigbox_32",
                            "find Rigbox_32", "find Yarrow Flasher   YRF", "close Yarrow Flasher   YRF",
                            "find BRAX - Loader", "close BRAX - Loader", "find HotSync Manager", "close HotSync Manager",
                            "find IFH-Service", "close IFH-Service", "find QXN-Expertentool - Kein Profil geladen",
                            "close QXN-Expertentool - Kein Profil geladen", "wait", "find CORVANE Server",
                            "close CORVANE Server"));
    EXPECT_TRUE(windows.windows.empty());
    EXPECT_GE(waited, std::chrono::milliseconds(1500));

    // ToolWindows keeps one slot per title at fixed indices, holding the window last found for it.
    const auto& windowSlots = closer.ToolWindows();
    EXPECT_EQ(windowSlots[0], 0u) << "the last round of the tool-set loop finds none";
    EXPECT_EQ(windowSlots[2], yrf);
    EXPECT_EQ(windowSlots[3], brax);
    EXPECT_EQ(windowSlots[4], hotSync);
    EXPECT_EQ(windowSlots[5], service);
    EXPECT_EQ(windowSlots[10], qxn);
    EXPECT_EQ(windowSlots[8], server);
    for (int unused : {1, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        EXPECT_EQ(windowSlots[unused], 0u) << "slot " << unused;
}

// Even with nothing to close, the pause of about two seconds still happens.
TEST_F(ToolWindowCloserTest, NothingRunningStillWaitsTwoSeconds)
{
    run();

    EXPECT_THAT(windows.calls, Each(Not(HasSubstr("close"))));
    EXPECT_THAT(windows.calls, testing::Contains("wait"));
    EXPECT_GE(waited, std::chrono::milliseconds(1500));
    EXPECT_LE(waited, std::chrono::milliseconds(2500));
}

TEST_F(ToolWindowCloserTest, MultiInstanceModeLeavesTheToolSetOpen)
{
    // In multi-instance mode the tool set stays open and keeps its slot, while the others close.
    multiInstance = true;
    const auto toolSet = windows.open("Rigbox_32");
    windows.open("BRAX - Loader");
    windows.open("CORVANE Server");

    run();

    ASSERT_EQ(windows.windows.size(), 1u);
    EXPECT_EQ(windows.windows.front().id, toolSet);
    EXPECT_EQ(closer.ToolWindows()[0], toolSet);
}

TEST_F(ToolWindowCloserTest, TitlesMustMatchExactlyAndCompletely)
{
    // Each title differs from a suite title by case, spacing, a suffix or a missing part, so none
    // may be closed.
    for (const char* title : {"Yarrow Flasher YRF", "rigbox_32", "Rigbox 32", "Rigbox_32 ", "CORVANE server",
                              "BRAX - Loader - K40", "IFH-SERVICE", "QXN-Expertentool"})
        windows.open(title);

    run();

    EXPECT_EQ(windows.windows.size(), 8u);
    EXPECT_THAT(windows.calls, Each(Not(HasSubstr("close"))));
}

TEST_F(ToolWindowCloserTest, ToolSetThatRefusesToCloseCannotHoldTheProgram)
{
    // The second argument makes this window ignore close requests. The closer must give up after
    // kToolSetRounds attempts and go on to the rest.
    windows.open("Rigbox_32", true);
    windows.open("IFH-Service");
    windows.open("CORVANE Server");

    run();

    const auto closes = std::count(windows.calls.begin(), windows.calls.end(), "close Rigbox_32");
    EXPECT_EQ(closes, ToolWindowCloser::kToolSetRounds);
    ASSERT_EQ(windows.windows.size(), 1u) << "the others are closed all the same";
    EXPECT_EQ(windows.windows.front().title, "Rigbox_32");
}

}
