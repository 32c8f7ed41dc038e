/*
 * Tests parseScriptLine, which turns one line of an ifhrun script into a Step or an error text. A
 * function line gives a Call step with code, parameter and data bytes, and configuration calls
 * carry an IfhConfigRecord as their data. Lowercase harness words give steps of their own kinds.
 * The helpers parse a line, report a failure while still returning a default step, and read a
 * step's data back as a record.
 */
#include "outside/ifhrun/Script.h"

#include "Ifh32/telegram/IfhCall.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ifhrun {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(const std::string& text, bool withZero)
{
    // The bytes of text, followed by a zero byte when withZero is set.
    Bytes data(text.begin(), text.end());
    if (withZero)
        data.push_back(0);
    return data;
}

Step stepOf(const std::string& line)
{
    const ScriptLine parsed = parseScriptLine(line);
    // A line with an error or without a step fails the test but still returns an empty Step, so
    // the checks after it run.
    EXPECT_EQ(parsed.error, "") << line;
    EXPECT_TRUE(parsed.step.has_value()) << line;
    return parsed.step.value_or(Step{});
}

ifh::IfhConfigRecord recordOf(const Step& step)
{
    // The data must be exactly one record long before it is read back.
    EXPECT_EQ(step.data.size(), sizeof(ifh::IfhConfigRecord));
    return ifh::configRecordFrom(step.data.data(), static_cast<std::uint16_t>(step.data.size()));
}

TEST(IfhrunScript, FunctionsByNameOrCodeWithTheirData)
{
    struct Case {
        const char* line;
        std::int16_t code;
        std::int16_t parameter;
        Bytes data;
    };
    // Blanks around and between words are dropped. INIT takes a number and then text, sent with a
    // closing zero even when empty. OPEN keeps the blanks inside its text, while SENDECUTEL data
    // has no closing zero. A number picks a function by code, so 29 gives the same step as
    // SENDECUTEL, and -3 stays a negative code.
    const Case cases[] = {
        {"GETVERSION", ifh::FN_GETVERSION, 0, {}},
        {"  INIT 2   SIMUL  ", ifh::FN_INIT, 2, bytes("SIMUL", true)},
        {"INIT 1", ifh::FN_INIT, 1, bytes("", true)},
        {"OPEN ecu one", ifh::FN_OPEN, 0, bytes("ecu one", true)},
        {"SENDECUTEL delay=800;echo", ifh::FN_SENDECUTEL, 0, bytes("delay=800;echo", false)},
        {"29 echo", ifh::FN_SENDECUTEL, 0, bytes("echo", false)},
        {"-3", -3, 0, {}},
        {"-10-", 10, 0, {}},
    };
    for (const Case& c : cases) {
        const Step step = stepOf(c.line);
        EXPECT_EQ(step.kind, StepKind::Call) << c.line;
        EXPECT_EQ(step.code, c.code) << c.line;
        EXPECT_EQ(step.parameter, c.parameter) << c.line;
        EXPECT_EQ(step.data, c.data) << c.line;
    }
}

TEST(IfhrunScript, ConfigurationRecords)
{
    // PASSSETCONFIG takes a name and then the rest of the line, blanks included, as text.
    const ifh::IfhConfigRecord set = recordOf(stepOf("PASSSETCONFIG TracePath C:\\TRACE ONE"));
    EXPECT_EQ(ifh::configName(set), "TracePath");
    EXPECT_EQ(set.type, ifh::CONFIG_TEXT);
    EXPECT_EQ(ifh::configText(set), "C:\\TRACE ONE");

    EXPECT_EQ(ifh::configName(recordOf(stepOf("PASSGETCONFIG IfhTrace"))), "IfhTrace");

    // NOTIFYCONFIG takes name, id, type and value, and the value is read as a number or as text
    // according to the type given.
    const ifh::IfhConfigRecord number = recordOf(stepOf("NOTIFYCONFIG Simulation 12 71 -70000"));
    EXPECT_EQ(number.id, 12);
    EXPECT_EQ(number.type, ifh::CONFIG_INT32);
    EXPECT_EQ(ifh::configNumber(number), -70000);

    const ifh::IfhConfigRecord text = recordOf(stepOf("NOTIFYCONFIG SimulationPath 11 19 C:\\SIM"));
    EXPECT_EQ(ifh::configText(text), "C:\\SIM");
}

TEST(IfhrunScript, EntriesAndHarnessSteps)
{
    EXPECT_EQ(stepOf("lock").kind, StepKind::Lock);
    EXPECT_EQ(stepOf("unlock").kind, StepKind::Unlock);
    EXPECT_EQ(stepOf("exit").kind, StepKind::Exit);
    EXPECT_EQ(stepOf("poll").kind, StepKind::Poll);
    const Step check = stepOf("check");
    EXPECT_EQ(check.kind, StepKind::Check);
    // check without a number counts as check 4.
    EXPECT_EQ(check.number, 4);
    EXPECT_EQ(stepOf("check 5").number, 5);
    const Step sleep = stepOf("sleep 250");
    EXPECT_EQ(sleep.kind, StepKind::Sleep);
    EXPECT_EQ(sleep.number, 250);
}

TEST(IfhrunScript, CommentsAndBlankLinesAreNoSteps)
{
    // Empty, blank, #-comment and bare CR lines give neither a step nor an error.
    for (const char* line : {"", "   ", "# lock", "\r"}) {
        const ScriptLine parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.step) << line;
        EXPECT_EQ(parsed.error, "") << line;
    }
}

TEST(IfhrunScript, LinesThatAreNoStepsSayWhy)
{
    // Function names are matched case for case, so getversion is refused while lock is not. INIT,
    // sleep, check and the config calls refuse missing or unreadable fields, and sleep refuses a
    // negative time. 70000 lies outside the 16-bit code.
    for (const char* line : {"getversion", "FOO 1", "INIT", "INIT x", "sleep", "sleep -5", "check four",
                             "PASSGETCONFIG", "NOTIFYCONFIG IfhTrace 10", "NOTIFYCONFIG IfhTrace 10 55 three",
                             "70000"}) {
        const ScriptLine parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.step) << line;
        EXPECT_NE(parsed.error, "") << line;
    }
}

}
}
