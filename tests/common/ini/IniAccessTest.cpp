/*
 * Checks IniAccess reading, writing and deleting keys in an INI file reached through a PathMapper
 * that maps C: to a temporary folder. quilmarIni passes each trace text to a callback that stores
 * it and writes it to trace file 1, and it stores the length of each read value in
 * state.LastResultText. munvaleIni has no trace, keeps that count itself and titles its argument
 * boxes with the file only. Refused arguments show a critical box and return empty or 0 without a
 * trace line.
 */
#include "common/ini/IniAccess.h"
#include "common/trace/TraceWriter.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString iniPath = u"C:\\CORVANE\\BIN\\Corvane.ini"_s;
// Style of every argument box and write-error box these tests expect.
constexpr int critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;
// Prefix of every trace line, taken from the fixture's fixed clock.
const std::string stamp = "05.03.2024 14:07:09: ";

class IniAccessTest : public testing::Test {
protected:
    IniAccessTest()
    {
        std::filesystem::create_directories(drive / "corvane" / "bin");
        std::filesystem::create_directories(programFolder);
        // Every test starts from this file: under [Configuration], one key with a value, one set
        // to 0 and one empty, with CRLF line ends.
        kit::test::writeFile(iniFile(), "[Configuration]\r\nInterface=STD:OBD\r\nZero=0\r\nEmpty=\r\n");
    }

    std::filesystem::path iniFile() const { return drive / "corvane" / "bin" / "corvane.ini"; }

    std::string trace1() const { return kit::test::readFile(trace.traceFile(1)); }

    kit::test::TempFolder root;
    std::filesystem::path drive = root / "c";
    std::filesystem::path programFolder = root / "program";
    kit::PathMapper paths{{{"C:", drive}}};
    kit::test::ScriptedPrompter prompter;
    kit::TraceWriter trace{programFolder, [] { return QDateTime({2024, 3, 5}, {14, 7, 9}); }};
    // Where a program keeps the last trace text and the count read.
    struct {
        QString TraceText;
        QString LastResultText;
    } state;
    // The callback receives each trace text, and state.TraceText keeps only the last one. The
    // pointer receives, as text, the length of the value read.
    kit::IniAccessOptions traced {[this](const QString& text) {
                                      state.TraceText = text;
                                      trace.WriteTrace(1, text);
                                  },
                                  &state.LastResultText};
    kit::IniAccess quilmarIni{prompter, paths, traced};
    // No trace options; the designated field alone changes how the argument boxes are titled.
    kit::IniAccess munvaleIni{prompter, paths, {.checkTitlesNameTheFileOnly = true}};
};

TEST_F(IniAccessTest, ReadOfAMissingKeyIsEmptyWithOneTraceLine)
{
    // A missing key gives no Read-INI Result line. So the request line is also the last trace
    // text, and the count is 0.
    EXPECT_EQ(quilmarIni.ReadIni(u"Configuration"_s, u"Missing"_s, iniPath), QString());
    EXPECT_EQ(trace1(), stamp + "Read-INI: C:\\CORVANE\\BIN\\Corvane.ini - Missing - Configuration\r\n");
    EXPECT_EQ(state.LastResultText, u"0"_s);
    EXPECT_EQ(state.TraceText, u"Read-INI: C:\\CORVANE\\BIN\\Corvane.ini - Missing - Configuration"_s);
}

TEST_F(IniAccessTest, ReadOfAValueWritesTheResultLine)
{
    // Section and key match in any case. The one-character value gives the result line and a count
    // of 1.
    EXPECT_EQ(quilmarIni.ReadIni(u"configuration"_s, u"ZERO"_s, iniPath), u"0"_s);
    EXPECT_EQ(trace1(),
        stamp + "Read-INI: C:\\CORVANE\\BIN\\Corvane.ini - ZERO - configuration\r\n" + stamp + "Read-INI Result: 0\r\n");
    EXPECT_EQ(state.LastResultText, u"1"_s);
}

TEST_F(IniAccessTest, ReadOfAnEmptyValueOrMissingFileIsEmpty)
{
    EXPECT_EQ(quilmarIni.ReadIni(u"Configuration"_s, u"Empty"_s, iniPath), QString());
    // A missing file and a drive with no mapping both read as empty.
    EXPECT_EQ(quilmarIni.ReadIni(u"Configuration"_s, u"Interface"_s, u"C:\\nowhere\\x.ini"_s), QString());
    EXPECT_EQ(quilmarIni.ReadIni(u"Configuration"_s, u"Interface"_s, u"Q:\\unmapped.ini"_s), QString());
    EXPECT_EQ(state.LastResultText, u"0"_s);
}

TEST_F(IniAccessTest, ReadCutsALongValueTo1279Characters)
{
    // A 2000-character value comes back as its first 1279 characters. Both the count and the
    // result line show the cut value.
    kit::test::writeFile(iniFile(), "[S]\r\nLong=" + std::string(2000, 'x') + "\r\n");
    const QString value = quilmarIni.ReadIni(u"S"_s, u"Long"_s, iniPath);
    EXPECT_EQ(value, QString(1279, u'x'));
    EXPECT_EQ(state.LastResultText, u"1279"_s);
    EXPECT_NE(trace1().find("Read-INI Result: " + std::string(1279, 'x') + "\r\n"), std::string::npos);
}

TEST_F(IniAccessTest, WholeReadKeepsALongValueWithItsChecksAndTraceLines)
{
    kit::test::writeFile(iniFile(), "[S]\r\nLong=" + std::string(2000, 'x') + "\r\n");
    // ReadIniWhole returns all 2000 characters and counts them, writing the same two trace lines
    // as ReadIni.
    EXPECT_EQ(quilmarIni.ReadIniWhole(u"S"_s, u"Long"_s, iniPath), QString(2000, u'x'));
    EXPECT_EQ(state.LastResultText, u"2000"_s);
    EXPECT_EQ(trace1(), stamp + "Read-INI: C:\\CORVANE\\BIN\\Corvane.ini - Long - S\r\n" + stamp +
                            "Read-INI Result: " + std::string(2000, 'x') + "\r\n");

    // An empty key is refused here too, with the entry box; testing::_ accepts any title.
    prompter.expectMessage(u"Entry falsches Format\n\rEntry wrong format"_s, critical, testing::_, kit::BoxButton::Ok);
    EXPECT_EQ(quilmarIni.ReadIniWhole(u"S"_s, QString(), iniPath), QString());
}

TEST_F(IniAccessTest, ValuesCrossTheFileAsWindows1252)
{
    // The file stores each non-ASCII letter as a single byte. Reading yields "Größe", and writing
    // "Maß" stores one byte for ß, replacing the old value in place.
    kit::test::writeFile(iniFile(), "[S]\r\nK=Gr\xF6\xDF" "e\r\n");
    EXPECT_EQ(quilmarIni.ReadIni(u"S"_s, u"K"_s, iniPath), u"Größe"_s);

    EXPECT_EQ(quilmarIni.WriteIni(u"S"_s, u"K"_s, u"Maß"_s, iniPath), 1);
    EXPECT_EQ(kit::test::readFile(iniFile()), "[S]\r\nK=Ma\xDF\r\n");
}

TEST_F(IniAccessTest, WriteCreatesSectionAndKeyInAnExistingFileAndTraces)
{
    EXPECT_EQ(quilmarIni.WriteIni(u"TCP"_s, u"Port"_s, u"6801"_s, iniPath), 1);
    // "interface" matches Interface in any case. That line keeps its own spelling and place and
    // only its value changes, while the new [TCP] section and its key are added at the end.
    EXPECT_EQ(quilmarIni.WriteIni(u"CONFIGURATION"_s, u"interface"_s, u"ENET"_s, iniPath), 1);

    EXPECT_EQ(kit::test::readFile(iniFile()), "[Configuration]\r\nInterface=ENET\r\nZero=0\r\nEmpty=\r\n[TCP]\r\nPort=6801\r\n");
    EXPECT_EQ(trace1(),
        stamp + "Write-INI: C:\\CORVANE\\BIN\\Corvane.ini - Port - TCP - 6801\r\n" + stamp
            + "Write-INI: C:\\CORVANE\\BIN\\Corvane.ini - interface - CONFIGURATION - ENET\r\n");
}

TEST_F(IniAccessTest, FailedWriteIsTracedThenReported)
{
    const std::string before = kit::test::readFile(iniFile());
    // A value with a line break is refused, and the box title names the file, section and key.
    prompter.expectMessage(u"Schreib fehler\n\rWrite error"_s, critical, iniPath + u" Section: [S] Entry: K"_s, kit::BoxButton::Ok);

    EXPECT_EQ(quilmarIni.WriteIni(u"S"_s, u"K"_s, u"zwei\r\nZeilen"_s, iniPath), 0);

    EXPECT_EQ(kit::test::readFile(iniFile()), before);
    // The Write-INI line, raw line break included, is written before the write is refused.
    EXPECT_EQ(trace1(), stamp + "Write-INI: C:\\CORVANE\\BIN\\Corvane.ini - K - S - zwei\r\nZeilen\r\n");
}

TEST_F(IniAccessTest, WriteOfAnEmptyValueOrToNoFileDoesNothingSilently)
{
    const std::string before = kit::test::readFile(iniFile());
    // An empty value or an empty file path returns 0 without a trace line.
    EXPECT_EQ(quilmarIni.WriteIni(u"Configuration"_s, u"Interface"_s, QString(), iniPath), 0);
    EXPECT_EQ(quilmarIni.WriteIni(u"Configuration"_s, u"Interface"_s, u"ENET"_s, QString()), 0);

    EXPECT_EQ(kit::test::readFile(iniFile()), before);
    EXPECT_FALSE(std::filesystem::exists(trace.traceFile(1)));
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(IniAccessTest, WriteNeverCreatesAFile)
{
    const QString missing = u"C:\\CORVANE\\BIN\\neu.ini"_s;
    prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s, critical,
        missing + u" Section: [S] Entry: K"_s, kit::BoxButton::Ok);
    prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s, critical,
        u"C:\\CORVANE\\BIN Section: [S] Entry: K"_s, kit::BoxButton::Ok);

    // A missing file is reported even with an empty value, so the file check comes before the
    // empty-value return. A folder path gets the same box. Neither call creates a file or a trace
    // line.
    EXPECT_EQ(quilmarIni.WriteIni(u"S"_s, u"K"_s, QString(), missing), 0);
    EXPECT_EQ(quilmarIni.WriteIni(u"S"_s, u"K"_s, u"v"_s, u"C:\\CORVANE\\BIN"_s), 0);

    EXPECT_FALSE(std::filesystem::exists(drive / "corvane" / "bin" / "neu.ini"));
    EXPECT_FALSE(std::filesystem::exists(trace.traceFile(1)));
}

TEST_F(IniAccessTest, DeleteRemovesOnlyTheKeyAndTraces)
{
    // Deletion matches section and key in any case and removes only that one line.
    EXPECT_EQ(quilmarIni.DeleteIni(u"configuration"_s, u"ZERO"_s, iniPath), 1);
    EXPECT_EQ(kit::test::readFile(iniFile()), "[Configuration]\r\nInterface=STD:OBD\r\nEmpty=\r\n");
    // A key that is not there counts as removed and leaves the file as it is.
    EXPECT_EQ(quilmarIni.DeleteIni(u"Configuration"_s, u"Zero"_s, iniPath), 1);
    // A missing section also returns 1, and each of the three calls still writes its Delete-INI
    // line.
    EXPECT_EQ(quilmarIni.DeleteIni(u"Missing"_s, u"Zero"_s, iniPath), 1);
    EXPECT_EQ(kit::test::readFile(iniFile()), "[Configuration]\r\nInterface=STD:OBD\r\nEmpty=\r\n");

    EXPECT_EQ(trace1(),
        stamp + "Delete-INI: C:\\CORVANE\\BIN\\Corvane.ini - ZERO - configuration\r\n"
            + stamp + "Delete-INI: C:\\CORVANE\\BIN\\Corvane.ini - Zero - Configuration\r\n"
            + stamp + "Delete-INI: C:\\CORVANE\\BIN\\Corvane.ini - Zero - Missing\r\n");
}

TEST_F(IniAccessTest, DeleteChecksItsArgumentsAsWriteDoes)
{
    const std::string before = kit::test::readFile(iniFile());
    prompter.expectMessage(u"Section falsches Format\n\rSection wrong format"_s, critical,
        iniPath + u" Section: [] Entry: Zero"_s, kit::BoxButton::Ok);
    prompter.expectMessage(u"Entry falsches Format\n\rEntry wrong format"_s, critical,
        iniPath + u" Section: [Configuration] Entry: "_s, kit::BoxButton::Ok);
    prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s, critical,
        u"C:\\x.ini Section: [Configuration] Entry: Zero"_s, kit::BoxButton::Ok);

    EXPECT_EQ(quilmarIni.DeleteIni(QString(), u"Zero"_s, iniPath), 0);
    EXPECT_EQ(quilmarIni.DeleteIni(u"Configuration"_s, QString(), iniPath), 0);
    // An empty file path returns 0 silently, as in write, so only three boxes are scripted for
    // four calls.
    EXPECT_EQ(quilmarIni.DeleteIni(u"Configuration"_s, u"Zero"_s, QString()), 0);
    // A file that does not exist gets the missing-file box and is not created.
    EXPECT_EQ(quilmarIni.DeleteIni(u"Configuration"_s, u"Zero"_s, u"C:\\x.ini"_s), 0);

    EXPECT_EQ(kit::test::readFile(iniFile()), before);
    EXPECT_FALSE(std::filesystem::exists(trace.traceFile(1)));
    EXPECT_FALSE(std::filesystem::exists(drive / "x.ini"));
}

TEST_F(IniAccessTest, ATraceThatCannotBeWrittenDoesNotBreakTheAccess)
{
    // The trace folder does not exist, so writing the trace fails, yet read and write still return
    // their normal results.
    kit::TraceWriter nowhere(root / "missing");
    kit::IniAccess ini(prompter, paths, {[&nowhere](const QString& text) { nowhere.WriteTrace(1, text); }});
    EXPECT_EQ(ini.ReadIni(u"Configuration"_s, u"Interface"_s, iniPath), u"STD:OBD"_s);
    EXPECT_EQ(ini.WriteIni(u"Configuration"_s, u"Interface"_s, u"ENET"_s, iniPath), 1);
}

TEST_F(IniAccessTest, MunvaleWritesNoTraceAndKeepsTheCountItself)
{
    EXPECT_EQ(munvaleIni.ReadIni(u"Configuration"_s, u"Interface"_s, iniPath), u"STD:OBD"_s);
    EXPECT_EQ(munvaleIni.WriteIni(u"Configuration"_s, u"Interface"_s, u"ENET"_s, iniPath), 1);
    prompter.expectMessage(u"Schreib fehler\n\rWrite error"_s, critical, iniPath + u" Section: [S] Entry: K"_s, kit::BoxButton::Ok);
    // The line break is refused here too, and the title is the full one even on munvaleIni.
    EXPECT_EQ(munvaleIni.WriteIni(u"S"_s, u"K"_s, u"a\nb"_s, iniPath), 0);

    // 7 is the length of STD:OBD from the read and is still the count after the writes. The
    // fixture's shared state is never touched.
    EXPECT_EQ(munvaleIni.lastResultText(), u"7"_s);
    EXPECT_EQ(state.LastResultText, QString());
    EXPECT_EQ(state.TraceText, QString());
    EXPECT_FALSE(std::filesystem::exists(trace.traceFile(1)));
}

// The argument checks, in their order, for both programs.
struct CheckCase {
    const char* name;
    bool write;
    QString section;
    QString key;
    QString file;
    QString text; // empty: no box
    // The expected box title for each instance; empty means the title is empty.
    QString quilmarTitle;
    QString munvaleTitle;
};

class IniArgumentCheck : public IniAccessTest, public testing::WithParamInterface<CheckCase> {
protected:
    // Scripts the box when one is expected and makes the call. Then it checks that nothing was
    // traced and that the scripted box was used.
    void check(kit::IniAccess& ini, const QString& title)
    {
        const CheckCase& c = GetParam();
        if (!c.text.isEmpty())
            prompter.expectMessage(c.text, critical, title, kit::BoxButton::Ok);
        if (c.write)
            EXPECT_EQ(ini.WriteIni(c.section, c.key, u"v"_s, c.file), 0);
        else
            EXPECT_EQ(ini.ReadIni(c.section, c.key, c.file), QString());
        EXPECT_FALSE(std::filesystem::exists(trace.traceFile(1)));
        EXPECT_EQ(prompter.pending(), 0u);
    }
};

TEST_P(IniArgumentCheck, Quilmar)
{
    check(quilmarIni, GetParam().quilmarTitle);
    // The trace callback never ran for the refused call.
    EXPECT_EQ(state.TraceText, QString());
}

TEST_P(IniArgumentCheck, Munvale)
{
    check(munvaleIni, GetParam().munvaleTitle);
}

const QString sectionBox = u"Section falsches Format\n\rSection wrong format"_s;
const QString entryBox = u"Entry falsches Format\n\rEntry wrong format"_s;
const QString fileBox = u"File falsches Format\n\rFile wrong format"_s;
const QString missingBox = u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s;

// Section is checked first, then key, then file. For read, quilmarIni titles the empty-section box
// with the file path alone, while its later read checks and every write check use file, section
// and key. munvaleIni uses the file path only. A write with only an empty file path shows no box.
INSTANTIATE_TEST_SUITE_P(Checks, IniArgumentCheck,
    testing::Values(
        CheckCase{"ReadEmptySection", false, {}, u"K"_s, iniPath, sectionBox, iniPath, iniPath},
        CheckCase{"ReadNothingGiven", false, {}, {}, {}, sectionBox, {}, {}},
        CheckCase{"ReadEmptyKey", false, u"s"_s, {}, iniPath, entryBox, iniPath + u" Section: [s] Entry: "_s, iniPath},
        CheckCase{"ReadEmptyKeyAndFile", false, u"s"_s, {}, {}, entryBox, u" Section: [s] Entry: "_s, {}},
        CheckCase{"ReadEmptyFile", false, u"s"_s, u"K"_s, {}, fileBox, u" Section: [s] Entry: K"_s, {}},
        CheckCase{"WriteEmptySection", true, {}, u"K"_s, iniPath, sectionBox, iniPath + u" Section: [] Entry: K"_s, iniPath},
        CheckCase{"WriteNothingGiven", true, {}, {}, {}, sectionBox, u" Section: [] Entry: "_s, {}},
        CheckCase{"WriteEmptyKey", true, u"s"_s, {}, iniPath, entryBox, iniPath + u" Section: [s] Entry: "_s, iniPath},
        CheckCase{"WriteEmptyFile", true, u"s"_s, u"K"_s, {}, {}, {}, {}},
        CheckCase{"WriteMissingFile", true, u"s"_s, u"K"_s, u"C:\\x.ini"_s, missingBox, u"C:\\x.ini Section: [s] Entry: K"_s,
            u"C:\\x.ini"_s}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

}
