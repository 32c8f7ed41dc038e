#include "tests/tools/launchers/LauncherFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

const std::string flashIniKomfort =
    "[EINSTELLUNGEN]\r\nAIF_SCHREIBEN_NACH_DATEN=ON\r\nAIF_SCHREIBEN_NACH_PROGRAMM=on\r\nEXPERT_MIT_AIF=OFF\r\n"
    "KOMFORT_MIT_AIF=ON\r\nCabdFormat=IPO\r\n";

void expectCannotOpen(LauncherSetup& t, const QString& path)
{
    t.prompter.expectMessage(path + u"\n\rkann nicht geöffnet werden."_s, kit::BoxStyle::OkOnly, QString(),
                             kit::BoxButton::Ok);
}

// With Experten selected, the newer flash tool's start selects Komfort first,
// so both formats become "IPO"; the ZB number and the user go into the
// coding interface's and the flash tool's files.
TEST(NewerFlashToolStart, ForcesKomfortAndWritesTheFlashToolsKeys)
{
    LauncherSetup t;
    t.form->Text1->setText(u"0123456"_s);
    t.form->Text1->setEnabled(true);
    t.launchers->Command4_Click();

    EXPECT_TRUE(t.form->Option1->isChecked());
    EXPECT_FALSE(t.form->Option2->isChecked());
    EXPECT_FALSE(t.form->Text1->isEnabled());
    EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\FERLIN.INI"), "[Kennfeldprog]\r\nZBNUMMER=0123456\r\n[SETUP]\r\nCabdFormat=IPO\r\n");
    EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\SPARLINT.INI"), flashIniKomfort);
    EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\anlage.ini"), "[KONFIGURATION]\r\nAnlage=tester\r\n");
    EXPECT_EQ(t.processes.starts.size(), 1u);
}

// Missing files are reported with their paths and the start goes on.
TEST(NewerFlashToolStart, MissingFilesAreReportedAndTheToolStillStarts)
{
    LauncherSetup t;
    t.remove("C:\\SPARLINT\\BIN\\FERLIN.INI");
    t.remove("C:\\Program Files\\YRF\\yrf.ini");
    expectCannotOpen(t, u"C:\\SPARLINT\\BIN\\ferlin.ini"_s);
    expectCannotOpen(t, u"C:\\Program Files\\YRF\\yrf.ini"_s);
    t.launchers->Command4_Click();
    EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\SPARLINT.INI"), flashIniKomfort);
    EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\anlage.ini"), "[KONFIGURATION]\r\nAnlage=tester\r\n");
    EXPECT_EQ(t.processes.starts.size(), 1u);
}

// anlage.ini has no existence test of its own: the INI write refuses it.
TEST(NewerFlashToolStart, AMissingPlantFileIsRefusedByTheWrite)
{
    LauncherSetup t;
    t.remove("C:\\SPARLINT\\BIN\\anlage.ini");
    t.prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, testing::_, kit::BoxButton::Ok);
    t.launchers->Command4_Click();
    EXPECT_EQ(t.processes.starts.size(), 1u);
}

// A ZB number that fails its rule never reaches ferlin.ini. The newer flash
// tool runs in Komfort, which does not use the number: it starts without it.
TEST(NewerFlashToolStart, AZbNumberThatFailsItsRuleIsNotWrittenAndTheToolStarts)
{
    for (const QString& number : {u"12345"_s, u"0001234"_s, u"12a4567"_s, QString()}) {
        SCOPED_TRACE(number.toStdString());
        LauncherSetup t;
        t.form->Text1->setText(number);
        t.launchers->Command4_Click();
        EXPECT_EQ(t.processes.starts.size(), 1u);
        EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\FERLIN.INI"), "[Kennfeldprog]\r\nZBNUMMER=0012345\r\n[SETUP]\r\nCabdFormat=IPO\r\n");
        EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\SPARLINT.INI"), flashIniKomfort);
        EXPECT_EQ(t.read("C:\\SPARLINT\\BIN\\anlage.ini"), "[KONFIGURATION]\r\nAnlage=tester\r\n");
        EXPECT_EQ(t.form->Text1->text(), number);
        EXPECT_FALSE(t.hourglassShown());
    }
}

// The number is written as its rule rewrites it, and the field shows it.
TEST(NewerFlashToolStart, TheZbNumberIsWrittenAsItsRuleRewritesIt)
{
    LauncherSetup t;
    t.form->Text1->setText(u"1e6"_s);
    t.launchers->Command4_Click();
    EXPECT_EQ(t.form->Text1->text(), u"1000000"_s);
    EXPECT_EQ(t.iniValue("C:\\SPARLINT\\BIN\\FERLIN.INI", "Kennfeldprog", "ZBNUMMER"), "1000000");
}

// The coding tool's texts folder and its profile folder beside it, into
// QXNEXPER.INI named with a forward slash.
TEST(CodingToolStart, WritesItsFolders)
{
    LauncherSetup t;
    t.launchers->Command10_Click();
    EXPECT_EQ(t.read("C:\\QXN\\TXT\\QXNEXPER.INI"),
              "[Pfadangaben]\r\nDaten=C:\\QXN\\DATEN\r\nPFAD_TEXTE=C:\\QXN\\TXT\r\nPFAD_PROFILE=C:\\QXN\\PFL\r\n");
    EXPECT_EQ(t.processes.starts.size(), 1u);
}

}
}
