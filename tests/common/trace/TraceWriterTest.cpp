/*
 * Checks TraceWriter, which appends timestamped lines to numbered trace files in a folder. The
 * clock it is given is a lambda that returns the fixture's member now. traceFile gives the path
 * for a number, and content reads that file back for comparison.
 */
#include "common/trace/TraceWriter.h"
#include "tests/platform/support/TempFolder.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TraceWriterTest : public testing::Test {
protected:
    std::string content(int number) const { return kit::test::readFile(trace.traceFile(number)); }

    kit::test::TempFolder folder;
    QDateTime now{{2024, 3, 5}, {9, 7, 3}};
    // The lambda reads now on every call, so a test moves the clock just by changing the field.
    kit::TraceWriter trace{folder.path(), [this] { return now; }};
};

TEST_F(TraceWriterTest, AppendsDatedLinesEndedByCrLf)
{
    trace.WriteTrace(1, u"Read-INI: C:\\a.ini - k - s"_s);
    // Five hours and one second later, 09:07:03 becomes 14:07:04 in the second line.
    now = now.addSecs(3600 * 5 + 1);
    trace.WriteTrace(1, u"Read-INI Result: 0"_s);

    EXPECT_EQ(trace.traceFile(1), folder / "Quilmar1.trc");
    EXPECT_EQ(content(1), "05.03.2024 09:07:03: Read-INI: C:\\a.ini - k - s\r\n05.03.2024 14:07:04: Read-INI Result: 0\r\n");
}

TEST_F(TraceWriterTest, DatesLinesAsAGermanWorkstationDoesWhateverTheMachinesLanguage)
{
    // The default locale is English here, yet the date keeps its dotted day.month.year form. The
    // locale is reset afterwards so other tests see the C locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    now = QDateTime({2024, 11, 25}, {21, 5, 0});
    trace.WriteTrace(2, u"x"_s);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(content(2), "25.11.2024 21:05:00: x\r\n");
}

TEST_F(TraceWriterTest, KeepsTheTwoFilesApartAndAddsToExistingText)
{
    // The existing text in file 2 is kept, and the new line follows it.
    kit::test::writeFile(trace.traceFile(2), "old\r\n");
    trace.WriteTrace(2, u"Fehler ; 53"_s);
    trace.WriteTrace(1, u"eins"_s);

    EXPECT_EQ(content(2), "old\r\n05.03.2024 09:07:03: Fehler ; 53\r\n");
    EXPECT_EQ(content(1), "05.03.2024 09:07:03: eins\r\n");
}

TEST_F(TraceWriterTest, WritesTextAsWindows1252)
{
    trace.WriteTrace(1, u"Größe"_s);
    // The ö and the ß each become a single byte.
    EXPECT_EQ(content(1), "05.03.2024 09:07:03: Gr\xF6\xDF" "e\r\n");
}

TEST_F(TraceWriterTest, ALineThatCannotBeWrittenIsDropped)
{
    // This writer gets no clock and a folder that does not exist, so the write fails quietly and
    // creates no file.
    kit::TraceWriter nowhere(folder / "missing" / "folder");
    EXPECT_NO_THROW(nowhere.WriteTrace(1, u"x"_s));
    EXPECT_FALSE(std::filesystem::exists(nowhere.traceFile(1)));
}

}
