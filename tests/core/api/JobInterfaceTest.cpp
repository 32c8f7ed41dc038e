/*
 * Tests JobInterface, which wraps a job-library session: open, run a job, read result texts, read
 * the error text, close. Each job, result and non-empty error call is traced to trace file 1 and
 * mirrored into ProgramState::TraceText. A FakeJobLibrary answers the jobs the fixture scripts and
 * records each call as text, so tests compare both the trace lines and what the library received.
 * Texts cross as Windows-1252, and an argument without such a form is refused before anything is
 * traced or sent.
 */
#include "core/api/JobInterface.h"

#include "common/trace/GeneralDate.h"
#include "platform/error/AppError.h"
#include "platform/text/QtWindows1252.h"
#include "tests/support/FakeJobLibrary.h"
#include "tests/support/QStringPrinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <functional>

using kit::test::FakeJobLibrary;
using quilmar::JobInterface;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A fixed clock for the trace writer, so every line's prefix is known in advance.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));

class JobInterfaceTest : public testing::Test {
protected:
    JobInterfaceTest()
    {
        // Scripted answers by device and job name: result set 1's named values and an error text.
        // status_ubatt comes with a failure text.
        library.answer("UTILITY", "interface",
                       {{{1, {{"JOB_STATUS", "OKAY"}, {"typ", "OBD"}, {"version", "4.12"}}}}, ""});
        library.answer("UTILITY", "status_ubatt", {{{1, {{"JOB_STATUS", "ERROR_ECU"}}}}, "IFH-0009: NO RESPONSE"});
        // The raw byte 0xFC at the end must come back as ü.
        library.answer("CAS", "c_fa_lesen", {{{1, {{"FAHRZEUGAUFTRAG", "K40#0305\xfc"}}}}, ""});
    }

    // Trace file 1 without each line's date and time.
    std::vector<QString> traceLines() const
    {
        QFile file(QDir(folder.path()).filePath("Quilmar1.trc"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Each line begins with kNow's general date and ": ". That prefix is checked and stripped
        // so that steps compare only the text.
        const QString prefix = kit::generalDateText(kNow) + ": ";
        std::vector<QString> lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            EXPECT_TRUE(line.endsWith('\r'));
            // chopped(1) drops the '\r' left after splitting on '\n'.
            QString text = kit::text::fromWindows1252(line.chopped(1).toStdString());
            EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
            lines.push_back(text.mid(prefix.size()));
        }
        return lines;
    }

    QTemporaryDir folder;
    kit::TraceWriter trace {folder.path().toStdString(), [] { return kNow; }};
    quilmar::ProgramState state;
    FakeJobLibrary library;
    JobInterface api {library, trace, state};
};

TEST_F(JobInterfaceTest, EachCallLeavesItsTraceLine)
{
    // All steps run in order on one api. Expected lines accumulate, so each step checks the whole
    // trace written so far.
    struct Step {
        const char* what;
        std::function<void(JobInterface&)> call;
        std::vector<QString> lines; // trace lines the step adds
        QString traceText;          // TraceText afterwards
    };
    QString result;
    // Opening and closing trace nothing. A result that is not delivered still traces an empty
    // value. ApiErrorText traces only when there is text but always sets TraceText, and closing
    // leaves TraceText as it was.
    const std::vector<Step> steps = {
        {"open", [](JobInterface& a) { a.ApiInit(); }, {}, ""},
        {"job with parameter and filter",
         [](JobInterface& a) { a.ApiJob("ZGW_01", "status_vin_lesen", "1;", "STAT_VIN"); },
         {"API Job: 1 - ZGW_01 - status_vin_lesen - 1; - STAT_VIN"}, "API Job: 1 - ZGW_01 - status_vin_lesen - 1; - STAT_VIN"},
        {"job with neither", [](JobInterface& a) { a.ApiJob("UTILITY", "interface", "", ""); },
         {"API Job: 1 - UTILITY - interface -  - "}, "API Job: 1 - UTILITY - interface -  - "},
        {"result delivered", [&](JobInterface& a) { a.ApiResultText(result, "TYP", 1, ""); },
         {"API Job Result: OBD"}, "API Job Result: OBD"},
        {"result not delivered", [&](JobInterface& a) { a.ApiResultText(result, "STAT_VIN", 1, ""); },
         {"API Job Result: "}, "API Job Result: "},
        {"no error text", [](JobInterface& a) { EXPECT_EQ(a.ApiErrorText(), ""); }, {}, "API Job Error Text: "},
        {"failing job", [](JobInterface& a) { a.ApiJob("UTILITY", "status_ubatt", "", ""); },
         {"API Job: 1 - UTILITY - status_ubatt -  - "}, "API Job: 1 - UTILITY - status_ubatt -  - "},
        {"error text", [](JobInterface& a) { EXPECT_EQ(a.ApiErrorText(), "IFH-0009: NO RESPONSE"); },
         {"API Job Error Text: IFH-0009: NO RESPONSE"}, "API Job Error Text: IFH-0009: NO RESPONSE"},
        {"close", [](JobInterface& a) { a.ApiEnd(); }, {}, "API Job Error Text: IFH-0009: NO RESPONSE"},
    };

    std::vector<QString> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.call(api);
        expected.insert(expected.end(), step.lines.begin(), step.lines.end());
        EXPECT_EQ(traceLines(), expected);
        EXPECT_EQ(state.TraceText, step.traceText);
    }
}

TEST_F(JobInterfaceTest, PassesTheSessionAndEveryArgumentToTheLibrary)
{
    api.ApiInit();
    api.ApiJob("utility", "INTERFACE", "", "");
    QString typ;
    QString version;
    api.ApiResultText(typ, "typ", 1, "");
    api.ApiResultText(version, "VERSION", 1, "");
    api.ApiEnd();
    api.ApiInit();
    api.ApiEnd();

    EXPECT_EQ(typ, "OBD");
    EXPECT_EQ(version, "4.12");
    // Every call carries the session handle, and the second open gets handle 2. Device and job
    // names pass through in the caller's case.
    EXPECT_THAT(library.calls, ElementsAre("init 1", "job 1 utility INTERFACE [] []", "result 1 typ 1 []",
                                           "result 1 VERSION 1 []", "end 1", "init 2", "end 2"));
    EXPECT_EQ(api.ApiHandle(), 2u) << "the handle stays after the close";
}

TEST_F(JobInterfaceTest, TextsCrossAsWindows1252)
{
    api.ApiInit();
    // The parameter's ü reaches the library as the single byte 0xFC.
    api.ApiJob("CAS", "c_fa_lesen", "Z\u00fcndung", "");
    QString order;
    api.ApiResultText(order, "FAHRZEUGAUFTRAG", 1, "");
    api.ApiEnd();

    EXPECT_EQ(order, "K40#0305\u00fc");
    EXPECT_EQ(library.calls[1], "job 1 CAS c_fa_lesen [Z\xfcndung] []");
}

// A character without a Windows-1252 form would reach the unit as "?": the
// job is refused, naming it, and nothing is traced or sent.
TEST_F(JobInterfaceTest, TextWithoutAWindows1252FormIsRefusedBeforeTheJob)
{
    // U+0416 has no Windows-1252 form, and it is placed in each of the four job arguments in turn.
    const QString level = "K040-05-09-500\u0416";
    const std::vector<std::array<QString, 4>> arguments = {
        {"SG", "job", level, ""}, {"SG", "job", "", level}, {level, "job", "", ""}, {"SG", level, "", ""}};
    api.ApiInit();
    for (const auto& a : arguments) {
        try {
            api.ApiJob(a[0], a[1], a[2], a[3]);
            FAIL() << "no failure";
        } catch (const kit::AppError& error) {
            // The refusal is error 5, and its description ends with the character and its code
            // point.
            EXPECT_EQ(error.number, 5);
            EXPECT_TRUE(error.description.endsWith("\u0416 (U+0416)")) << error.description.toStdString();
        }
    }
    api.ApiEnd();
    // Only the open and the close reach the library, and the trace stays empty.
    EXPECT_THAT(library.calls, ElementsAre("init 1", "end 1"));
    EXPECT_THAT(traceLines(), IsEmpty());
}

TEST_F(JobInterfaceTest, MissingLibraryIsAReportedFailureAndClosingIsHarmless)
{
    // With the library unavailable, opening fails with error 53 naming the library. Every later
    // call throws too, except close, which does nothing.
    library.unavailable = true;

    try {
        api.ApiInit();
        FAIL() << "no failure";
    } catch (const kit::AppError& error) {
        EXPECT_EQ(error.number, 53);
        EXPECT_TRUE(error.description.contains("Kelvo32")) << error.description.toStdString();
    }
    EXPECT_THROW(api.ApiJob("UTILITY", "interface", "", ""), kit::AppError);
    QString result;
    EXPECT_THROW(api.ApiResultText(result, "JOB_STATUS", 1, ""), kit::AppError);
    EXPECT_THROW(api.ApiErrorText(), kit::AppError);
    api.ApiEnd();
    EXPECT_THAT(library.calls, IsEmpty());
}

// The fake holds every user to the calling order: each session opened is
// closed again, and nothing runs on a session that is not open.
TEST(FakeJobLibraryTest, NoticesSessionsLeftOpenOrUsedWhenClosed)
{
    // EXPECT_NONFATAL_FAILURE passes only if the block raises a nonfatal failure whose message
    // contains the given text. In the first block the fake complains when it is destroyed with its
    // session still open.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeJobLibrary fake;
            std::uint32_t handle = 0;
            fake.init(handle);
        },
        "never closed");
    EXPECT_NONFATAL_FAILURE(
        {
            FakeJobLibrary fake;
            std::uint32_t handle = 0;
            fake.init(handle);
            fake.end(handle);
            fake.job(handle, "UTILITY", "interface", "", "");
        },
        "not open");
    EXPECT_NONFATAL_FAILURE(
        {
            FakeJobLibrary fake;
            fake.end(7);
        },
        "closed but not open");
}

}
