/*
 * Drives StepRunner with a scripted prompter and a trace writer in a temporary folder whose clock
 * reads 05.03.2024 14:07:09. Each test first scripts the boxes it expects, in order, then runs
 * steps that throw an AppError, throw a library exception or finish. run and runTwice show the
 * form's box for a failure and return false, and return true when the step finishes. A form with a
 * traceLine function also writes that line to trace file 2. The errNr form has none and leaves
 * that file absent.
 */
#include "common/errors/StepRunner.h"
#include "common/errors/ValueOrigin.h"
#include "platform/error/FileErrors.h"
#include "common/trace/TraceWriter.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScriptedPrompter.h"


#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

class StepRunnerTest : public testing::Test {
protected:
    kit::test::TempFolder folder;
    kit::test::ScriptedPrompter prompter;
    kit::TraceWriter trace{folder.path(), [] { return QDateTime({2024, 3, 5}, {14, 7, 9}); }};
    kit::StepRunner runner{prompter, trace};
};

TEST_F(StepRunnerTest, ReportsAFailureAndLetsTheNextStepRun)
{
    prompter.expectMessage(u"Path not found ErrNr: 76"_s, 48, u"Versionscheck"_s, kit::BoxButton::Ok);
    const kit::ErrorForm form = kit::errNrForm(u"Versionscheck"_s);

    std::vector<int> ran;
    // The first step records 1 and then throws. The runner catches the error and shows its box,
    // and the second step still runs, so ran ends as {1, 2}.
    EXPECT_FALSE(runner.run(form, [&] {
        ran.push_back(1);
        throw kit::AppError{76, u"Path not found"_s};
    }));
    EXPECT_TRUE(runner.run(form, [&] { ran.push_back(2); }));

    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(std::filesystem::exists(trace.traceFile(2)));
}

TEST_F(StepRunnerTest, ReportsALibraryFailureWithItsMessage)
{
    // A std exception carries no number of its own, so the runner reports its what() text with
    // number 51, laid out by the form's separators.
    prompter.expectMessage(u"stoi ; 51"_s, 0, QString(), kit::BoxButton::Ok);
    EXPECT_FALSE(runner.run(kit::numberForm(u" ; "_s), [] { throw std::invalid_argument("stoi"); }));
}

// A value that its conversion refuses is reported with where it was read;
// a missing key as missing. A failure after the conversion in the same step
// names no value.
TEST_F(StepRunnerTest, ReportsARefusedValueWithWhereItWasRead)
{
    // The expected box starts with the locationForm text for error 13. It then gives the origin's
    // file, section and key, each after "\n\r", and ends with a line that each case chooses.
    const QString place = u"Typen unverträglich\r\nIn: \\\\mod\\step\n\r\n\rDatei: C:\\Q\\q.dat\n\r"
                          u"Abschnitt: [S]\n\rSchlüssel: K"_s;
    const kit::ErrorForm form = kit::locationForm(u"mod\\step"_s);
    const auto toNumber = [](const QString& text) {
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        if (!isNumber)
            throw kit::appError(13);
        return number;
    };
    struct Case {
        kit::ValueOrigin origin;
        QString lastLine;
    };
    // The first origin carries the refused text "zwei", so the message quotes it. In the second,
    // the fifth field false marks the key as missing, so the message ends with the missing-key
    // line instead.
    const Case cases[] = {
        {{u"C:\\Q\\q.dat"_s, u"S"_s, u"K"_s, u"zwei"_s}, u"\n\rGefundener Wert: \"zwei\""_s},
        {{u"C:\\Q\\q.dat"_s, u"S"_s, u"K"_s, QString(), false}, u"\n\rDer Schlüssel fehlt."_s},
    };
    for (const Case& c : cases) {
        prompter.expectMessage(place + c.lastLine, 0, QString(), kit::BoxButton::Ok);
        EXPECT_FALSE(runner.run(form, [&] { kit::convertValue(c.origin, toNumber); }));
    }

    prompter.expectMessage(u"Zugriff verweigert\r\nIn: \\\\mod\\step"_s, 0, QString(), kit::BoxButton::Ok);
    // The conversion of "2" succeeds and returns 2. Error 70 is thrown after it, so it is reported
    // with the plain location text and no origin lines.
    EXPECT_FALSE(runner.run(form, [&] {
        EXPECT_EQ(kit::convertValue(kit::ValueOrigin {u"C:\\Q\\q.dat"_s, u"S"_s, u"K"_s, u"2"_s}, toNumber), 2);
        throw kit::appError(70);
    }));
    // Every scripted box was shown, so no expectation is left over.
    EXPECT_EQ(prompter.pending(), 0u);
}

TEST_F(StepRunnerTest, WritesTheTraceLineOfFormsThatLogTheirFailures)
{
    kit::ErrorForm form = kit::numberForm(u"; "_s);
    form.style = 48;
    form.title = u"Form1_File1_MouseDown"_s;
    // The runner writes this text after the date stamp to trace file 2. Here it repeats the label
    // that is also the box title.
    form.traceLine = [](const kit::AppError& e) { return kit::numberText(e, u"; "_s, u" ; "_s, u"Form1_File1_MouseDown"_s); };
    prompter.expectMessage(u"Disk full; 61"_s, 48, u"Form1_File1_MouseDown"_s, kit::BoxButton::Ok);

    runner.run(form, [] { throw kit::AppError{61, u"Disk full"_s}; });

    EXPECT_EQ(kit::test::readFile(trace.traceFile(2)), "05.03.2024 14:07:09: Disk full; 61 ; Form1_File1_MouseDown\r\n");
}

// A step that fails is tried once more: a passing second run ends it, a
// failing one is reported again and given up.
TEST_F(StepRunnerTest, RunTwiceTriesAFailingStepOnceMore)
{
    const kit::ErrorForm form = kit::descriptionForm();
    int runs = 0;
    prompter.expectMessage(u"Disk full"_s, 0, QString(), kit::BoxButton::Ok);
    EXPECT_TRUE(runner.runTwice(form, [&] {
        if (++runs == 1)
            throw kit::AppError{61, u"Disk full"_s};
    }));
    EXPECT_EQ(runs, 2);

    runs = 0;
    prompter.expectMessage(u"Disk full"_s, 0, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"Disk full"_s, 0, QString(), kit::BoxButton::Ok);
    EXPECT_FALSE(runner.runTwice(form, [&] {
        ++runs;
        throw kit::AppError{61, u"Disk full"_s};
    }));
    EXPECT_EQ(runs, 2);

    runs = 0;
    // A step that passes the first time runs only once and shows no box.
    EXPECT_TRUE(runner.runTwice(form, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

}
