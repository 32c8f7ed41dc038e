/*
 * Tests CommTrace, which writes each call with its input, output and error, and at level 3 also
 * the telegrams and time stamps, to the file given to configure. A FakeClock gives fixed ticks and
 * a fixed time, so writeSession yields the same text on every run and can be compared with golden
 * files once maskDates hides the header date. Further tests check level 0, the cut of long lines,
 * and the move into the old file once the trace grows past kRotateAbove.
 */
#include "Ifh32/Quorlin32/CommTrace.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ifh::IfhMessage;
using quorlin::CommTrace;

class FakeClock : public quorlin::TraceClock {
public:
    // writeSession moves tick between calls, so the level 3 stamps differ.
    std::uint32_t tickMs() override { return tick; }
    std::time_t now() override { return 1700000000; }
    std::uint32_t tick = 1000;
};

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The header's date depends on the time zone.
std::string maskDates(std::string text)
{
    const std::string mark = "Trace from ";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at += mark.size(), 24, "<date>");
    return text;
}

ifh::IfhConfigRecord record(const char* name, std::int16_t type, std::int16_t id)
{
    // Zero-initialised, so every byte not set below is 0.
    ifh::IfhConfigRecord config{};
    ifh::setConfigName(config, name);
    config.type = type;
    config.id = id;
    return config;
}

// The trace reads a config record as the raw bytes of the struct.
const std::uint8_t* bytesOf(const ifh::IfhConfigRecord& config)
{
    return reinterpret_cast<const std::uint8_t*>(&config);
}

class CommTraceTest : public ::testing::Test {
protected:
    void configure(int level) { trace_.configure(level, folder_ / "ifh.trc", folder_ / "ifhold.trc"); }

    void call(const IfhMessage& input, const IfhMessage& output, std::uint16_t error)
    {
        trace_.callStarted(input);
        trace_.callEnded(input, output, error);
    }

    // One session: every kind of line the trace writes.
    void writeSession()
    {
        // INIT with parameter 2 carries a zero-ended text.
        const std::uint8_t text[] = {'X', 'Y', 0};
        const IfhMessage init{ifh::FN_INIT, 2, sizeof text, text};
        trace_.callStarted(init);
        clock_.tick = 1250;
        std::uint8_t telegram[25];
        // i * 11 for i from 0 to 24; the last value, 264, is cut to 8 by the cast.
        for (std::uint8_t i = 0; i < sizeof telegram; ++i)
            telegram[i] = static_cast<std::uint8_t>(i * 11);
        trace_.telegramSent(telegram, sizeof telegram);
        clock_.tick = 1300;
        // A receive with no bytes at all.
        trace_.telegramReceived(nullptr, 0);
        trace_.callEnded(init, IfhMessage{ifh::FN_INIT, 0, 0, nullptr}, 0);

        clock_.tick = 2000;
        ifh::IfhConfigRecord path = record("TracePath", ifh::CONFIG_TEXT, 5);
        ifh::setConfigText(path, "C:\\TRACE");
        call(IfhMessage{ifh::FN_PASSSETCONFIG, 0, sizeof path, bytesOf(path)}, IfhMessage{ifh::FN_PASSSETCONFIG, 1, 0, nullptr}, 0);

        ifh::IfhConfigRecord level = record("IfhTrace", ifh::CONFIG_INT16, 10);
        ifh::setConfigNumber(level, 3);
        call(IfhMessage{ifh::FN_NOTIFYCONFIG, 0, sizeof level, bytesOf(level)}, IfhMessage{ifh::FN_NOTIFYCONFIG, 1, 0, nullptr}, 0);

        ifh::IfhConfigRecord odd = record("Odd", 3, 99);
        call(IfhMessage{ifh::FN_NOTIFYCONFIG, 0, sizeof odd, bytesOf(odd)}, IfhMessage{ifh::FN_NOTIFYCONFIG, 1, 0, nullptr}, 0);

        clock_.tick = 2600;
        ifh::IfhConfigRecord simulation = record("Simulation", ifh::CONFIG_INT32, 12);
        ifh::setConfigNumber(simulation, -1);
        const std::uint8_t ask[] = {'S', 'i', 'm', 0};
        call(IfhMessage{ifh::FN_PASSGETCONFIG, 0, sizeof ask, ask},
             IfhMessage{ifh::FN_PASSGETCONFIG, 1, sizeof simulation, bytesOf(simulation)}, 1);

        // An unnamed function code with a negative parameter.
        call(IfhMessage{99, -3, 0, nullptr}, IfhMessage{99, 1, 0, nullptr}, 1);
        clock_.tick = 3000;
        // END ends with error 150, and tick 9000 leaves a gap before COMPATIBILITY.
        call(IfhMessage{ifh::FN_END, 0, 0, nullptr}, IfhMessage{ifh::FN_END, 1, 0, nullptr}, 150);

        clock_.tick = 9000;
        call(IfhMessage{ifh::FN_COMPATIBILITY, 0, 0, nullptr}, IfhMessage{ifh::FN_COMPATIBILITY, 1, 0, nullptr}, 0);
    }

    void expectGolden(const char* name)
    {
        // Only the written text is masked before it is compared with the golden file.
        const std::string written = maskDates(readFile(folder_ / "ifh.trc"));
        EXPECT_EQ(written, readFile(fs::path(GOLDEN_DIR) / name)) << written;
    }

    quorlin::test::RuntimeFolder runtime_;
    const fs::path folder_ = runtime_.path();
    FakeClock clock_;
    CommTrace trace_{clock_};
};

TEST_F(CommTraceTest, LevelThreeStampsEveryLineAndShowsTelegrams)
{
    configure(3);
    writeSession();
    trace_.close();
    expectGolden("ifh-level3.trc");
}

TEST_F(CommTraceTest, LevelOneShowsCallsWithoutTelegramsOrStamps)
{
    configure(1);
    writeSession();
    trace_.close();
    expectGolden("ifh-level1.trc");
}

TEST_F(CommTraceTest, LevelZeroWritesNothing)
{
    // At level 0 the file is not even created.
    configure(0);
    writeSession();
    EXPECT_FALSE(fs::exists(folder_ / "ifh.trc"));
}

TEST_F(CommTraceTest, LinesAreCutTo99CharactersWithTheLineFeed)
{
    configure(1);
    ifh::IfhConfigRecord path = record("TracePath", ifh::CONFIG_TEXT, 5);
    ifh::setConfigText(path, std::string(200, 'p'));
    call(IfhMessage{ifh::FN_PASSSETCONFIG, 0, sizeof path, bytesOf(path)}, IfhMessage{ifh::FN_PASSSETCONFIG, 1, 0, nullptr}, 0);
    trace_.close();
    std::istringstream lines(readFile(folder_ / "ifh.trc"));
    std::string line;
    std::size_t longest = 0;
    // Each line's length counts its line feed, so with the 200-character value the longest line
    // comes to 99.
    while (std::getline(lines, line))
        longest = std::max(longest, line.size() + 1);
    EXPECT_EQ(longest, 99u);
}

TEST_F(CommTraceTest, AFullFileMovesToTheOldOne)
{
    // One byte above the limit, so the next write moves the file to ifhold.trc, replacing its
    // older content.
    const std::string full(CommTrace::kRotateAbove + 1, 'f');
    std::ofstream(folder_ / "ifh.trc", std::ios::binary) << full;
    std::ofstream(folder_ / "ifhold.trc", std::ios::binary) << "older";
    configure(1);
    call(IfhMessage{ifh::FN_BREAK, 0, 0, nullptr}, IfhMessage{ifh::FN_BREAK, 1, 0, nullptr}, 0);
    trace_.close();
    EXPECT_EQ(readFile(folder_ / "ifhold.trc"), full);
    EXPECT_EQ(maskDates(readFile(folder_ / "ifh.trc")),
              "REMOTE     >>>> Remote Interface Communication Trace from <date> <<<<\n"
              "REMOTE    BREAK (0)\n"
              "REMOTE     INPUT: --\n"
              "REMOTE     OUTPUT: --\n"
              "REMOTE     ERROR: 0\n");
}

TEST_F(CommTraceTest, AFileAtTheLimitStaysAndAFailingRenameStopsWriting)
{
    // With its header the file holds exactly the limit: the call line still goes in.
    const std::size_t headerLine = 88;
    // These bytes plus the 88-byte header equal kRotateAbove exactly, which is not above it.
    std::ofstream(folder_ / "ifh.trc", std::ios::binary) << std::string(CommTrace::kRotateAbove - headerLine, 'f');
    configure(1);
    trace_.callStarted(IfhMessage{ifh::FN_BREAK, 0, 0, nullptr});
    trace_.close();
    EXPECT_FALSE(fs::exists(folder_ / "ifhold.trc"));
    const auto grown = fs::file_size(folder_ / "ifh.trc");
    // callStarted added the 20-byte call line and the 21-byte input line, REMOTE    BREAK (0) and
    // REMOTE     INPUT: --, each with its line feed.
    EXPECT_EQ(grown, CommTrace::kRotateAbove + 20 + 21);

    // An old file that can be neither deleted nor replaced.
    fs::create_directories(folder_ / "ifhold.trc" / "busy");
    // A non-empty directory named ifhold.trc can be neither removed nor replaced, so the file, now
    // above the limit, cannot move and nothing more is written to it.
    trace_.callStarted(IfhMessage{ifh::FN_BREAK, 0, 0, nullptr});
    trace_.callEnded(IfhMessage{ifh::FN_BREAK, 0, 0, nullptr}, IfhMessage{ifh::FN_BREAK, 1, 0, nullptr}, 0);
    trace_.close();
    EXPECT_EQ(fs::file_size(folder_ / "ifh.trc"), grown);
}

}
