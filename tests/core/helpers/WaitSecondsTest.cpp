/*
 * Runs WaitSeconds against a FakeClock, whose time moves only inside the wait's event rounds, and
 * against the real SystemClock with Qt timers. The wait ends a whole number of seconds after the
 * start, rounded to the nearest second of the time of day. It runs the event loop only while time
 * is left. The system-clock tests check that timers fire during the wait, that it sleeps rather
 * than spins, and that a quit request neither ends it early nor makes it busy.
 */
#include "core/helpers/WaitSeconds.h"

#include "platform/clock/SystemClock.h"
#include "tests/support/FakeClock.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

using namespace std::chrono_literals;
using kit::FakeClock;
using quilmar::WaitSeconds;

namespace {

struct WaitCase {
    const char* name;
    std::chrono::milliseconds start;
    int seconds;
    std::chrono::milliseconds expectedDuration;
    int expectedRounds;
};

class WaitSecondsOnFakeClock : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitSecondsOnFakeClock, LastsFromTheRoundedStartAndRunsEventsOnlyWhenTimeIsLeft)
{
    const WaitCase& c = GetParam();
    FakeClock clock(c.start);
    const auto before = clock.monotonic();
    WaitSeconds(clock, c.seconds);
    EXPECT_EQ(clock.monotonic() - before, c.expectedDuration);
    EXPECT_EQ(clock.eventRounds(), c.expectedRounds);
}

// Worked example: a start at 10h+600ms rounds up to 10h+1s, so one second ends at 10h+2s and the
// wait lasts 1400ms. At 23:59:59.700 the start rounds to midnight, so three seconds end at
// 00:00:03 after 3300ms.
INSTANTIATE_TEST_SUITE_P(Cases, WaitSecondsOnFakeClock, testing::Values(
    WaitCase {"OneSecondOnTheSecond", 10h, 1, 1000ms, 1},
    WaitCase {"RoundedDownStartShortensTheWait", 10h + 400ms, 1, 600ms, 1},
    WaitCase {"RoundedUpStartLengthensTheWait", 10h + 600ms, 1, 1400ms, 1},
    WaitCase {"ZeroWhenStartRoundsDownReturnsAtOnce", 10h + 400ms, 0, 0ms, 0},
    WaitCase {"ZeroOnTheSecondReturnsAtOnce", 10h, 0, 0ms, 0},
    WaitCase {"ZeroWhenStartRoundsUpWaitsTheRest", 10h + 600ms, 0, 400ms, 1},
    WaitCase {"NegativeReturnsAtOnce", 10h, -3, 0ms, 0},
    WaitCase {"AcrossMidnightEndsAfterTheSecondsNotTheNextDay", 23h + 59min + 59s + 400ms, 2, 1600ms, 1},
    WaitCase {"StartingInTheLastHalfSecondOfTheDay", 23h + 59min + 59s + 700ms, 3, 3300ms, 1}),
    [](const testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST(WaitSeconds, AcrossMidnightEndsShortlyAfterMidnight)
{
    FakeClock clock(23h + 59min + 59s + 400ms);
    WaitSeconds(clock, 2);
    EXPECT_EQ(clock.timeOfDay(), 1s);
}

TEST(WaitSeconds, KeepsWaitingWhenTheEventLoopReturnsEarly)
{
    // An event loop that is asked to stop ends a round before the deadline.
    struct EarlyClock : FakeClock {
        using FakeClock::FakeClock;
        // Each round stops after 250ms, so a one-second wait takes four rounds and still ends
        // exactly 1000ms after it began.
        void runEventsUntil(std::chrono::milliseconds) override { advance(250ms); }
    } clock(10h);
    const auto before = clock.monotonic();
    WaitSeconds(clock, 1);
    EXPECT_EQ(clock.monotonic() - before, 1000ms);
}

double processCpuSeconds()
{
    // CPU time of the whole process, which stays low while the waiting thread is asleep.
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST(WaitSecondsOnSystemClock, TimersFireDuringTheWait)
{
    kit::SystemClock clock;
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(100);
    const auto before = clock.monotonic();
    WaitSeconds(clock, 1);
    const auto waited = clock.monotonic() - before;
    // Loose bounds allow for scheduler delays on the real clock; at a 100ms interval, at least
    // three timeouts show that events run during the wait.
    EXPECT_GE(waited, 500ms);
    EXPECT_LE(waited, 1600ms);
    EXPECT_GE(fired, 3);
}

TEST(WaitSecondsOnSystemClock, SleepsInsteadOfSpinning)
{
    kit::SystemClock clock;
    // The first round of the event loop sets up the platform once.
    clock.runEventsUntil(clock.monotonic() + 100ms);
    const double cpuBefore = processCpuSeconds();
    const auto before = clock.monotonic();
    WaitSeconds(clock, 5);
    const double wall = std::chrono::duration<double>(clock.monotonic() - before).count();
    const double cpu = processCpuSeconds() - cpuBefore;
    EXPECT_GE(wall, 4.5);
    EXPECT_LT(cpu, 0.01 * wall) << "CPU seconds " << cpu << " during a wait of " << wall << " s";
}

TEST(WaitSecondsOnSystemClock, QuitDuringTheWaitNeitherEndsItNorSpins)
{
    kit::SystemClock clock;
    double cpu = 0;
    double wall = 0;
    // The wait runs inside exec, so the quit posted for 100ms later reaches a running event loop
    // while the wait is going on.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(100, QCoreApplication::instance(), &QCoreApplication::quit);
        const double cpuBefore = processCpuSeconds();
        const auto before = clock.monotonic();
        WaitSeconds(clock, 2);
        wall = std::chrono::duration<double>(clock.monotonic() - before).count();
        cpu = processCpuSeconds() - cpuBefore;
    });
    QCoreApplication::exec();
    EXPECT_GE(wall, 1.5);
    EXPECT_LT(cpu, 0.05 * wall);
}

}
