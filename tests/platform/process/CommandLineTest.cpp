/*
 * Checks how kit::CommandLine joins text and values into program arguments: text is split at runs
 * of blanks, a value is never split and joins any text or value that touches it without a blank,
 * an empty value adds nothing, and start() takes the first piece as the program and the rest as
 * its arguments.
 */
#include "platform/process/CommandLine.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One parameter set: label becomes the test's name, build appends text and values to a fresh line,
// and pieces is the expected argument list.
struct LineCase {
    const char* label;
    std::function<void(kit::CommandLine&)> build;
    QStringList pieces;
};

class CommandLineRule : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineRule, SplitsTheKitsTextAndKeepsEachValueWhole)
{
    kit::CommandLine line;
    GetParam().build(line);
    EXPECT_EQ(line.pieces(), GetParam().pieces);
}

// Example from TextTouchingAValueJoinsIt: " -BATCH=" ends without a blank, so the value with its
// blank, the text "\" and the value TEST all join into the single argument -BATCH=D:\F
// G\Batch\TEST; ValueThatIsOnlyBlanksStaysOneArgument shows blanks inside a value are kept even
// when nothing else surrounds them.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRule, testing::Values(
    LineCase {"ProgramAlone", [](auto& l) { l.value("C:\\CORVANE\\BIN").text("\\rigbox32.EXE"); },
              {"C:\\CORVANE\\BIN\\rigbox32.EXE"}},
    LineCase {"FolderWithBlanksStaysOneArgument",
              [](auto& l) { l.value("C:\\Program Files\\BRAX").text("\\Braxload.EXE").text(" qvr_").value("K40"); },
              {"C:\\Program Files\\BRAX\\Braxload.EXE", "qvr_K40"}},
    LineCase {"RunOfBlanksGivesNoEmptyArgument",
              [](auto& l) { l.value("C:\\S").text("\\SPARLINT.EXE").text(" -RUN ").text(" -INTERFACE=").value("STD:OBD"); },
              {"C:\\S\\SPARLINT.EXE", "-RUN", "-INTERFACE=STD:OBD"}},
    LineCase {"TextTouchingAValueJoinsIt",
              [](auto& l) { l.value("x").text(" -BATCH=").value("D:\\F G\\Batch").text("\\").value("TEST").text(" -UNIT=").value("_"); },
              {"x", "-BATCH=D:\\F G\\Batch\\TEST", "-UNIT=_"}},
    LineCase {"ValueWithBlanksInsideText",
              [](auto& l) { l.value("x").text(" -INTERFACE=").value("REMOTE: Mode 2").text(" -UNIT=A"); },
              {"x", "-INTERFACE=REMOTE: Mode 2", "-UNIT=A"}},
    LineCase {"EmptyValueAddsNothing",
              [](auto& l) { l.value("x").text(" -C ").value(""); }, {"x", "-C"}},
    LineCase {"EmptyValueAfterTextKeepsTheText",
              [](auto& l) { l.value("x").text(" -UNIT=").value("").text(" -TESTER_ID=").value("F1"); },
              {"x", "-UNIT=", "-TESTER_ID=F1"}},
    LineCase {"LeadingAndTrailingBlanks", [](auto& l) { l.text("  ipconfig  /Release  "); }, {"ipconfig", "/Release"}},
    LineCase {"ValueThatIsOnlyBlanksStaysOneArgument", [](auto& l) { l.text("x ").value("  ").text(" y"); },
              {"x", "  ", "y"}},
    LineCase {"NothingAtAll", [](auto& l) { l.text("   ").value(""); }, {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.label; });

TEST(CommandLine, TheFirstPieceIsTheProgram)
{
    // The window style passed to start comes back unchanged in the result, and no working folder
    // is set unless one is given.
    const kit::ProcessStart start =
        kit::CommandLine().text("ipconfig /Renew").start(kit::WindowStyle::MinimizedFocus);
    EXPECT_EQ(start.program, "ipconfig");
    EXPECT_EQ(start.arguments, QStringList {"/Renew"});
    EXPECT_EQ(start.window, kit::WindowStyle::MinimizedFocus);
    EXPECT_TRUE(start.workingFolder.isEmpty());
    // With nothing added there is no first piece, so the program is simply empty.
    EXPECT_TRUE(kit::CommandLine().start().program.isEmpty());
}

}
