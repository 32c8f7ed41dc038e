/*
 * Tests kit::PathProbe with a time limit: an existing or missing file answers, while a FIFO with
 * no writer blocks like a hanging share, costs one full wait, and stops further answers until the
 * blocked open is released.
 */
#include "platform/reach/PathProbe.h"
#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(PathProbe, AFileOrAMissingFileAnswers)
{
    kit::test::TempFolder temp;
    kit::test::writeFile(temp / "WfxUser.dat", "[a]\r\n");
    kit::PathProbe probe(2s);
    EXPECT_TRUE(probe.answers(temp / "WfxUser.dat"));
    EXPECT_TRUE(probe.answers(temp / "missing.dat"));
    EXPECT_TRUE(probe.answers(temp / "no-folder" / "missing.dat"));
}

// A pipe without a writer blocks its reader's open, as a hanging share does.
TEST(PathProbe, AHangingFileCostsOneWaitAndAnswersAgainOnceItIsFree)
{
    kit::test::TempFolder temp;
    const auto hanging = temp / "hanging";
    // An owner-only FIFO, whose open for reading blocks until a writer appears.
    ASSERT_EQ(::mkfifo(hanging.c_str(), 0600), 0);
    kit::test::writeFile(temp / "plain", "x");
    kit::PathProbe probe(200ms);

    const auto start = Clock::now();
    EXPECT_FALSE(probe.answers(hanging));
    EXPECT_GE(Clock::now() - start, 200ms);

    const auto again = Clock::now();
    // Asked again while the first open is still stuck, the probe fails within 100 ms instead of
    // waiting a second time.
    EXPECT_FALSE(probe.answers(temp / "plain")) << "the first probe is still stuck";
    EXPECT_LT(Clock::now() - again, 100ms);

    // A writer frees the stuck reader.
    const int writer = ::open(hanging.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ::close(writer);
    const auto deadline = Clock::now() + 5s;
    bool answered = false;
    // Polls every 10 ms for up to 5 s, because the released open finishes in its own time.
    while (!answered && Clock::now() < deadline) {
        answered = probe.answers(temp / "plain");
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(answered);
}

}
