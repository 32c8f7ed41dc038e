#include "tests/tools/flash/FlashSetup.h"

#include "core/widgets/FileListBox.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

constexpr int right = 2;
const QString prompt = u"Wie viele Zusbaunummern wollen Sie flashen?"_s;
const QString promptTitle = u"Anzahl der ZB-Nummer?"_s;
const std::string komfortFile = FlashSetup::batch("BatchKom.CTL");

// The file as written for that many entries.
std::string komfortBytes(int entries)
{
    std::string zb = "[ZBNUMMER]\r\n";
    std::string addresses = "[SGADRESSE]\r\n";
    char number[12];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(number, sizeof number, "%04d", i);
        zb += std::string("ZBN") + number + "=0000000\r\n";
        addresses += std::string("SGADR") + number + "=00\r\n";
    }
    return "[FGNUMMER]\r\nFGN=ZZKAA00000AA00000\r\n" + zb + addresses;
}

int lineCount(const std::string& text, const std::string& part)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// The count answered in the user's number format, bounded, a half taken to
// the even neighbour; each key written through WriteIni with its trace line;
// the list shows the new file and the editor opens it.
TEST(BatchControlFiles, TheKomfortFileHoldsTheEntriesAskedFor)
{
    struct Case {
        QString answer;
        int entries;
    };
    const Case cases[] = {{u"1"_s, 1}, {u"2"_s, 2}, {u" 3 "_s, 3}, {u"2,5"_s, 3}, {u"3,5"_s, 3}, {u"1.000"_s, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        FlashSetup t;
        t.batchFiles = std::make_unique<BatchControlFiles>(t.batchFileServices(), *t.form, *t.files,
                                                           QLocale(QLocale::German));
        t.toMode(1);
        t.prompter.expectInput(prompt, promptTitle, u"0"_s, c.answer);
        t.batchFiles->File1_MouseDown(right, 0, 0, 0);
        EXPECT_EQ(t.read(komfortFile), komfortBytes(c.entries));
        EXPECT_EQ(lineCount(t.read("C:\\QUILMAR\\Quilmar1.trc"), ": Write-INI: C:\\Flash Tool\\Batch\\BatchKom.CTL - "),
                  2 * c.entries + 1);
        EXPECT_TRUE(t.form->File1->findItems(u"BatchKom.CTL"_s, Qt::MatchExactly).size() == 1);
        ASSERT_EQ(t.processes.starts.size(), 1u);
        EXPECT_EQ(t.processes.starts[0].arguments, QStringList {u"C:\\Flash Tool\\Batch\\BatchKom.CTL"_s});
    }
}

// Above 9999 the count is 9999, with a message; the entries run to "9998".
TEST(BatchControlFiles, TheCountStopsAt9999)
{
    FlashSetup t;
    t.toMode(1);
    t.prompter.expectInput(prompt, promptTitle, u"0"_s, u"12000"_s);
    t.prompter.expectMessage(u"Der Maximale Wert wurde auf 9999 gesetzt."_s, kit::BoxStyle::OkOnly, QString(),
                             kit::BoxButton::Ok);
    t.batchFiles->File1_MouseDown(right, 0, 0, 0);
    EXPECT_EQ(t.read(komfortFile).size(), komfortBytes(9999).size());
    EXPECT_EQ(t.iniValue(komfortFile, "ZBNUMMER", "ZBN9998"), "0000000");
    EXPECT_EQ(t.iniValue(komfortFile, "SGADRESSE", "SGADR9998"), "00");
    EXPECT_EQ(t.iniValue(komfortFile, "SGADRESSE", "SGADR9999"), std::nullopt);
    EXPECT_EQ(t.iniValue(komfortFile, "SGADRESSE", "SGADR5000"), "00");
    EXPECT_EQ(t.state.LastResultText, u"9999"_s);
}

// Cancel, 0, a negative count or no number write nothing; no number is
// reported in the command's form and logged in trace file 2.
TEST(BatchControlFiles, AnswersThatWriteNothing)
{
    for (const QString& answer : {QString(), u"0"_s, u"-4"_s, u"zwei"_s, u"nan"_s}) {
        SCOPED_TRACE(answer.toStdString());
        FlashSetup t;
        t.write(komfortFile, "[FGNUMMER]\nFGN=WBA\n");
        t.toMode(1);
        t.prompter.expectInput(prompt, promptTitle, u"0"_s, answer);
        const bool noNumber = answer == u"zwei"_s || answer == u"nan"_s;
        if (noNumber)
            t.prompter.expectMessage(u"Typen unverträglich; 13"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                                     u"Form1_File1_MouseDown"_s, kit::BoxButton::Ok);
        t.batchFiles->File1_MouseDown(right, 0, 0, 0);
        EXPECT_EQ(t.read(komfortFile), "[FGNUMMER]\r\nFGN=WBA\r\n");
        EXPECT_TRUE(t.processes.starts.empty());
        EXPECT_EQ(lineCount(t.read("C:\\QUILMAR\\Quilmar2.trc"), ": Typen unvertr\xE4glich; 13 ; Form1_File1_MouseDown"),
                  noNumber ? 1 : 0);
    }
}

// The Expert file copies the flash tool's expert settings; an empty source
// leaves its key out. No keeps the file that is there.
TEST(BatchControlFiles, TheExpertFileCopiesTheExpertSettings)
{
    const std::string expertFile = FlashSetup::batch("BatchExp.CTL");
    FlashSetup t;
    t.toMode(2);
    t.write(expertFile, "[MULTIFLASH]\nMF_PABD=old\n");
    const QString question = u"Wollen Sie eine neue Experten-Batch - Datei erstellen?"_s;
    t.prompter.expectMessage(question, kit::BoxStyle::YesNo, QString(), kit::BoxButton::No);
    t.batchFiles->File1_MouseDown(right, 0, 0, 0);
    EXPECT_EQ(t.read(expertFile), "[MULTIFLASH]\r\nMF_PABD=old\r\n");

    t.prompter.expectMessage(question, kit::BoxStyle::YesNo, QString(), kit::BoxButton::Yes);
    t.batchFiles->File1_MouseDown(right, 0, 0, 0);
    EXPECT_EQ(t.read(expertFile), "[MULTIFLASH]\r\nMF_PABD=C:\\F\\10FLASH.IPS\r\nMF_PSGBD=C:\\F\\10FLASH.PRG\r\n"
                                  "MF_SG_ADR=12\r\nMF_PROGRAMM_DATEI=C:\\F\\P.0PA\r\nMF_DIAGNOSEPROTOKOLL=C:\\F\\diag.txt\r\n"
                                  "MF_FG_NUMMER=ZZKAA00000AA00000\r\n");
    ASSERT_EQ(t.processes.starts.size(), 1u);
    EXPECT_EQ(t.processes.starts[0].arguments, QStringList {u"C:\\Flash Tool\\Batch\\BatchExp.CTL"_s});
}

// Only the right button in the modes 1 and 2 does anything; the selected
// entry stays selected after the list is read again.
TEST(BatchControlFiles, OnlyARightPressInABatchModeWrites)
{
    FlashSetup t;
    for (int mode : {0, 3, 4}) {
        t.toMode(mode);
        t.batchFiles->File1_MouseDown(right, 0, 0, 0);
    }
    t.toMode(1);
    t.batchFiles->File1_MouseDown(1, 0, 0, 0);
    t.batchFiles->File1_MouseDown(4, 0, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(t.native(komfortFile)));

    t.form->File1->selectFile(u"TEST.ctl"_s);
    t.prompter.expectInput(prompt, promptTitle, u"0"_s, u"1"_s);
    t.batchFiles->File1_MouseDown(right, 0, 0, 0);
    EXPECT_EQ(t.form->File1->fileName(), u"TEST.ctl"_s);
}

// A file that cannot be made (a folder of its name is in the way): reported
// in the command's form, nothing more.
TEST(BatchControlFiles, AControlFileThatCannotBeMadeEndsTheCommand)
{
    FlashSetup t;
    t.toMode(1);
    std::filesystem::create_directories(t.native(komfortFile));
    t.prompter.expectInput(prompt, promptTitle, u"0"_s, u"3"_s);
    t.prompter.expectMessage(testing::_, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                             u"Form1_File1_MouseDown"_s, kit::BoxButton::Ok);
    t.batchFiles->File1_MouseDown(right, 0, 0, 0);
    EXPECT_TRUE(std::filesystem::is_directory(t.native(komfortFile)));
    EXPECT_TRUE(t.processes.starts.empty());
    EXPECT_EQ(lineCount(t.read("C:\\QUILMAR\\Quilmar1.trc"), "Write-INI"), 0);
}

}
}
