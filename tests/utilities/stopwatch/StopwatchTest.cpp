/*
 * Checks the stopwatch logic without a window. readingOf splits an elapsed time into hour, minute
 * and second fields and writes totals with the given locale's decimal separator. Stopwatch counts
 * whole seconds from its start press, and StopwatchPair drives two watches with three buttons. A
 * FakeClock makes every elapsed time exact.
 */
#include "tests/support/FakeClock.h"
#include "utilities/stopwatch/Stopwatch.h"
#include "utilities/stopwatch/StopwatchReading.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace lumitak {
namespace {

// German uses a decimal comma, so every total below is written with "," as in "1,50".
const QLocale german(QLocale::German, QLocale::Germany);

// Expected texts for one elapsed time in seconds: the three clock fields, then the totals in
// seconds, minutes and hours.
struct ReadingCase {
    long long seconds;
    const char* hours;
    const char* minutes;
    const char* secondsText;
    const char* totalSeconds;
    const char* totalMinutes;
    const char* totalHours;
};

class ReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTest, ShowsFieldsAndGermanTotals)
{
    const ReadingCase& c = GetParam();
    const StopwatchReading r = readingOf(std::chrono::seconds(c.seconds), german);
    EXPECT_EQ(r.hours, c.hours);
    EXPECT_EQ(r.minutes, c.minutes);
    EXPECT_EQ(r.seconds, c.secondsText);
    EXPECT_EQ(r.totalSeconds, c.totalSeconds);
    EXPECT_EQ(r.totalMinutes, c.totalMinutes);
    EXPECT_EQ(r.totalHours, c.totalHours);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, ReadingTest,
    ::testing::Values(
        ReadingCase{0, "00", "00", "00", "0", "0,00", "0,00"},
        ReadingCase{9, "00", "00", "09", "9", "0,15", "0,00"},
        ReadingCase{90, "00", "01", "30", "90", "1,50", "0,03"},
        ReadingCase{3599, "00", "59", "59", "3599", "59,98", "1,00"},
        ReadingCase{3600, "01", "00", "00", "3600", "60,00", "1,00"},
        // 1.005 h exactly: halves go up, unlike the binary 1.00499... .
        ReadingCase{3618, "01", "00", "18", "3618", "60,30", "1,01"},
        // 0.015 h, stored in binary as 0.01499..., still goes up.
        ReadingCase{54, "00", "00", "54", "54", "0,90", "0,02"},
        ReadingCase{90000, "25", "00", "00", "90000", "1500,00", "25,00"},
        ReadingCase{363723, "101", "02", "03", "363723", "6062,05", "101,03"}));

TEST(ReadingTest, UsesTheGivenLocalesDecimalSeparator)
{
    EXPECT_EQ(readingOf(90s, QLocale(QLocale::English, QLocale::UnitedStates)).totalMinutes, "1.50");
}

TEST(StopwatchTest, StandsAtStartAndCountsWholeSecondsFromEachPress)
{
    kit::FakeClock clock;
    Stopwatch watch(clock);
    EXPECT_FALSE(watch.isRunning());

    watch.press();
    EXPECT_TRUE(watch.isRunning());
    // 90.999 s still reads 90 s, so partial seconds are cut off, not rounded.
    clock.advance(90'999ms);
    EXPECT_EQ(watch.elapsed(), 90s);

    // The second press stops the watch and the third starts it again from zero, so only the 2 s
    // after the restart count.
    watch.press();
    EXPECT_FALSE(watch.isRunning());
    watch.press();
    clock.advance(2s);
    EXPECT_EQ(watch.elapsed(), 2s);
}

TEST(StopwatchTest, CountsOnAcrossMidnight)
{
    // The clock starts ten seconds before midnight; elapsed time comes from clock differences
    // only, so the day boundary makes no difference and 26 h later the hours field reads 26.
    kit::FakeClock clock(23h + 59min + 50s);
    Stopwatch watch(clock);
    watch.press();
    clock.advance(20s);
    EXPECT_EQ(readingOf(watch.elapsed(), german).seconds, "20");
    clock.advance(26h);
    const StopwatchReading r = readingOf(watch.elapsed(), german);
    EXPECT_EQ(r.hours, "26");
    EXPECT_EQ(r.seconds, "20");
}

struct ToggleCase {
    bool firstRuns;
    bool secondRuns;
};

class ToggleTest : public ::testing::TestWithParam<ToggleCase> {};

// The toggle button swaps both rows' states and restarts both from zero.
TEST_P(ToggleTest, FlipsBothRowsAndRestartsThem)
{
    kit::FakeClock clock;
    StopwatchPair pair(clock);
    if (GetParam().firstRuns)
        pair.pressButton(0);
    if (GetParam().secondRuns)
        pair.pressButton(1);
    clock.advance(30s);

    // Button 2 is the toggle; it is pressed in each of the four combinations of running rows.
    pair.pressButton(2);

    EXPECT_EQ(pair.watch(0).isRunning(), !GetParam().firstRuns);
    EXPECT_EQ(pair.watch(1).isRunning(), !GetParam().secondRuns);
    clock.advance(5s);
    EXPECT_EQ(pair.watch(0).elapsed(), 5s);
    EXPECT_EQ(pair.watch(1).elapsed(), 5s);
}

INSTANTIATE_TEST_SUITE_P(StartStates, ToggleTest,
    ::testing::Values(ToggleCase{false, false}, ToggleCase{true, false}, ToggleCase{false, true}, ToggleCase{true, true}));

TEST(StopwatchPairTest, RowButtonsPressOnlyTheirOwnRow)
{
    kit::FakeClock clock;
    StopwatchPair pair(clock);
    pair.pressButton(0);
    EXPECT_TRUE(pair.watch(0).isRunning());
    EXPECT_FALSE(pair.watch(1).isRunning());
    clock.advance(10s);
    pair.pressButton(1);
    EXPECT_TRUE(pair.watch(1).isRunning());
    // Starting row 1 leaves row 0 running with its 10 s intact.
    EXPECT_EQ(pair.watch(0).elapsed(), 10s);
}

}
}
