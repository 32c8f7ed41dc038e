/*
 * Tests parentFolderText and the frm_path window. The window shows one row per configured file of
 * the [APP] or [TOOL] table section, each with its folder, a browse button and, for [APP], a use
 * flag. Loading a section colours a folder green when its file exists there and red otherwise, and
 * writes found folders back to the table in upper case. Typed text and picker results pass through
 * the same check. Command3 shows [TOOL], Command2 shows [APP], and browsing calls the picker
 * callback with the nearest folder that exists.
 */
#include "core/pathsettings/PathRows.h"
#include "core/pathsettings/frm_path.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// The row backgrounds for a file found in its folder and for one that is not.
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);

TEST(PathRows, ParentFolderOfATypedFolder)
{
    const struct {
        QString text;
        QString parent;
    } cases[] = {
        {u"C:\\CORVANE\\BIN"_s, u"C:\\CORVANE\\"_s},
        {u"C:\\CORVANE\\"_s, u"C:\\CORVANE\\"_s},
        {u"C:\\CORVANE"_s, u"C:\\"_s},
        {u"C:\\"_s, u"C:\\"_s},
        {u"C:"_s, u"C:"_s},
        {u"\\\\server\\share\\x"_s, u"\\\\server\\share\\"_s},
        {u"BIN"_s, u"BIN"_s},
        {QString(), QString()},
    };
    // The parent keeps its trailing separator. A folder that already ends in one, a root, a bare
    // drive and a name with no separator come back unchanged, and a UNC path stops at its share
    // root.
    for (const auto& c : cases)
        EXPECT_EQ(parentFolderText(c.text), c.parent) << c.text.toStdString();
}

class PathSettingsTest : public MainWindowFixture {
protected:
    PathSettingsTest()
    {
        // FERLIN.INI's folder is in lower case, CORVANE.INI's ends in a separator, and the [TOOL]
        // entries are lower case or point elsewhere, so each load rule is met once.
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nFERLIN.INI=c:\\sparlint\\bin\nSPARLINT.INI=C:\\SPARLINT\\BIN\nYRF.INI=C:\\YRF\n"
              "CORVANE.INI=C:\\CORVANE\\BIN\\\n[TOOL]\nWfxUser.dat=c:\\data\nToolversionen.asc=C:\\ELSEWHERE\n");
        write("C:\\YRF\\yrf.ini", "");
        // Writing and then removing yrf.ini leaves the YRF row to check a missing file.
        std::filesystem::remove(native("C:\\YRF\\yrf.ini"));
    }

    std::unique_ptr<frm_path> makeWindow()
    {
        return std::make_unique<frm_path>(frm_path::Services {
            prompter, paths, ini, settings, u"C:\\QUILMAR"_s,
            [this](const QString& pattern, const QString& tag, const QString& folder) {
                // As the picker's folder list does, a folder that is not there fails.
                if (!folder.isEmpty() && !std::filesystem::is_directory(native(folder.toStdString())))
                    throw kit::AppError {76, u"Path not found"_s};
                // Each pick is logged as pattern, tag and folder in one string, which the browse
                // test compares.
                picks.push_back((pattern + u" "_s + tag + u" "_s + folder).toStdString());
                // onPick runs while the picker would be open, so a test can act as the picker's
                // result.
                if (onPick)
                    onPick();
            }});
    }

    // Reads the Active group so the checks do not depend on which widget has focus.
    static QColor base(const QLineEdit& text) { return text.palette().color(QPalette::Active, QPalette::Base); }

    std::vector<std::string> picks;
    std::function<void()> onPick;
};

TEST_F(PathSettingsTest, OpeningShowsEachApplicationRowAndWritesTheFoundOnesInUpperCase)
{
    const auto window = makeWindow();
    // The default base colour, expected for rows that have no entry.
    const QColor plain = QPalette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(window->windowTitle(), u"Pfad-Einstellungen"_s);
    EXPECT_EQ(window->Label3->text(), u"APP"_s);

    const struct {
        int row;
        QString file;
        QString text;
        QColor colour;
    } rows[] = {
        {0, u"FERLIN.INI"_s, u"C:\\SPARLINT\\BIN"_s, green},
        {1, u"SPARLINT.INI"_s, u"C:\\SPARLINT\\BIN"_s, green},
        {2, u"YRF.INI"_s, u"C:\\YRF"_s, red},
        {3, u"OBD.INI"_s, QString(), plain},
        {4, u"CORVANE.INI"_s, u"C:\\CORVANE\\BIN\\"_s, green},
        {5, u"QXNEXPER.INI"_s, QString(), plain},
        {6, u"RIGBOX32.INI"_s, QString(), plain},
        {7, u"BRAX.EXE"_s, QString(), plain},
    };
    // FERLIN's c:\sparlint\bin is shown in upper case and green, YRF is red because yrf.ini is
    // gone, and unconfigured files get a plain empty row.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file.toStdString());
        EXPECT_EQ(window->Label1[r.row]->text(), r.file);
        EXPECT_EQ(window->Text1[r.row]->text(), r.text);
        EXPECT_EQ(base(*window->Text1[r.row]), r.colour);
        EXPECT_TRUE(window->Text1[r.row]->isEnabled());
        EXPECT_TRUE(window->Command1[r.row]->isEnabled());
        EXPECT_TRUE(window->Check1[r.row]->isEnabled());
    }
    // Rows past the eighth file are spare: empty, disabled and uncoloured.
    for (int spare = 8; spare < pathRowCount; ++spare) {
        EXPECT_EQ(window->Label1[spare]->text(), QString());
        EXPECT_FALSE(window->Text1[spare]->isEnabled());
        EXPECT_FALSE(window->Command1[spare]->isEnabled());
        EXPECT_FALSE(window->Check1[spare]->isEnabled());
        EXPECT_EQ(base(*window->Text1[spare]), plain);
    }

    const std::string table = "C:\\QUILMAR\\quilmar.ini";
    // Loading [APP] rewrote only the found folders. YRF keeps its old text, and unconfigured files
    // gain no entry.
    EXPECT_EQ(iniValue(table, "APP", "FERLIN.INI"), "C:\\SPARLINT\\BIN");
    EXPECT_EQ(iniValue(table, "APP", "YRF.INI"), "C:\\YRF") << "a missing file leaves its entry";
    EXPECT_EQ(iniValue(table, "APP", "OBD.INI"), std::nullopt);
    EXPECT_EQ(iniValue(table, "TOOL", "WfxUser.dat"), "c:\\data") << "the other section is left alone";

    // The TOOL entry c:\data becomes C:\DATA in the table only once that section is shown.
    window->Command3->click();
    EXPECT_EQ(window->Label3->text(), u"TOOL"_s);
    EXPECT_EQ(window->Label1[0]->text(), u"WfxUser.dat"_s);
    EXPECT_EQ(window->Text1[0]->text(), u"C:\\DATA"_s);
    EXPECT_EQ(base(*window->Text1[0]), green);
    EXPECT_EQ(window->Text1[1]->text(), u"C:\\ELSEWHERE"_s);
    EXPECT_EQ(base(*window->Text1[1]), red);
    EXPECT_EQ(iniValue(table, "TOOL", "WfxUser.dat"), "C:\\DATA");
    for (int row = 2; row < pathRowCount; ++row) {
        EXPECT_FALSE(window->Text1[row]->isEnabled()) << row;
        EXPECT_EQ(window->Text1[row]->text(), QString()) << row;
        EXPECT_EQ(base(*window->Text1[row]), plain) << row;
    }
}

TEST_F(PathSettingsTest, ShowingTheOtherSectionAndBackChangesNoFlag)
{
    // Rows 0 and 1 both show UseSparlint, row 4 UseCorvane and row 7 UseBrax. Row 2 is unchecked
    // because its flag was not set.
    const Setting* flags[] = {&setting::UseSparlint, &setting::UseYrf, &setting::UseCorvane,
                              &setting::UseQxn, &setting::UseRigbox32, &setting::UseBrax};
    settings.writeCheckBox(setting::UseSparlint, true);
    settings.writeCheckBox(setting::UseCorvane, true);
    settings.writeCheckBox(setting::UseBrax, true);
    const auto stored = [&] {
        QStringList values;
        for (const Setting* flag : flags)
            values += settings.readText(*flag);
        return values;
    };
    const QStringList before = stored();

    const auto window = makeWindow();
    EXPECT_TRUE(window->Check1[0]->isChecked());
    EXPECT_TRUE(window->Check1[1]->isChecked());
    EXPECT_FALSE(window->Check1[2]->isChecked());
    EXPECT_TRUE(window->Check1[7]->isChecked());
    // [TOOL] rows have no flag, so every box is disabled and unchecked. Comparing the stored
    // values afterwards shows the round trip writes nothing.
    window->Command3->click();
    for (int row = 0; row < pathRowCount; ++row) {
        EXPECT_FALSE(window->Check1[row]->isEnabled()) << row;
        EXPECT_FALSE(window->Check1[row]->isChecked()) << row;
    }
    window->Command2->click();
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(window->Check1[4]->isChecked());

    // The pair of rows shares one flag; the last click wins.
    window->Check1[0]->click();
    EXPECT_EQ(settings.readText(setting::UseSparlint), u"0"_s);
    EXPECT_TRUE(window->Check1[1]->isChecked()) << "shown anew at the next load";
    // Row 1 still showed checked after row 0 stored 0, so its first click stores 0 again and its
    // second stores 1.
    window->Check1[1]->click();
    window->Check1[1]->click();
    EXPECT_EQ(settings.readText(setting::UseSparlint), u"1"_s);
}

TEST_F(PathSettingsTest, TypingAFolderThatHoldsTheFileWritesItAtOnce)
{
    write("C:\\YRF\\NEU\\yrf.ini", "");
    const auto window = makeWindow();
    QLineEdit& row = *window->Text1[2];
    row.clear();
    QTest::keyClicks(&row, u"c:\\yrf\\nu"_s);
    // No folder c:\yrf\nu holds yrf.ini, so the row is red.
    EXPECT_EQ(base(row), red);
    // The missing letter typed in the middle: the folder is found.
    row.setCursorPosition(8);
    QTest::keyClicks(&row, u"e"_s);
    // Once the folder is found, the text is upper-cased and the table written, with no further
    // action.
    EXPECT_EQ(row.text(), u"C:\\YRF\\NEU"_s);
    EXPECT_EQ(row.cursorPosition(), 9) << "the cursor stays behind the typed letter";
    EXPECT_EQ(base(row), green);
    EXPECT_EQ(iniValue("C:\\QUILMAR\\quilmar.ini", "APP", "YRF.INI"), "C:\\YRF\\NEU");

    // Typing on past it leaves the written entry.
    row.end(false);
    // Appending X makes the folder wrong again. The row turns red, but the entry written before
    // stays.
    QTest::keyClicks(&row, u"X"_s);
    EXPECT_EQ(base(row), red);
    EXPECT_EQ(iniValue("C:\\QUILMAR\\quilmar.ini", "APP", "YRF.INI"), "C:\\YRF\\NEU");
}

TEST_F(PathSettingsTest, BrowseOpensThePickerInTheNearestFolderThatExists)
{
    const auto window = makeWindow();
    // Row 4 holds C:\CORVANE\BIN\, so the picker gets the folder without its trailing separator,
    // and the row text changes to match.
    window->Command1[4]->click();
    window->setRowText(1, u"C:\\SPARLINT\\NEU\\DEEPER\\"_s);
    window->Command1[1]->click();
    window->setRowText(3, QString());
    window->Command1[3]->click();
    // No part of Q:\X exists, so the picker gets an empty folder and the row text is cleared.
    window->setRowText(5, u"Q:\\X"_s);
    window->Command1[5]->click();
    EXPECT_EQ(picks, (std::vector<std::string> {
                         "CORVANE.INI frm_path.Text1(4) C:\\CORVANE\\BIN",
                         "SPARLINT.INI frm_path.Text1(1) C:\\SPARLINT\\",
                         "OBD.INI frm_path.Text1(3) ",
                         "QXNEXPER.INI frm_path.Text1(5) ",
                     }));
    EXPECT_EQ(window->Text1[4]->text(), u"C:\\CORVANE\\BIN"_s) << "the trailing separator goes first";
    EXPECT_EQ(window->Text1[1]->text(), u"C:\\SPARLINT\\"_s);
    EXPECT_EQ(base(*window->Text1[1]), red);
    // A folder reached by climbing is shown red and is not written to the table.
    EXPECT_EQ(iniValue("C:\\QUILMAR\\quilmar.ini", "APP", "SPARLINT.INI"), "C:\\SPARLINT\\BIN");
    EXPECT_EQ(window->Text1[5]->text(), QString());
}

TEST_F(PathSettingsTest, WhatThePickerHandsBackIsCheckedAsTyped)
{
    const auto window = makeWindow();
    // The row is given a lower-case folder that holds yrf.ini, just as a picker result would.
    onPick = [&] { window->setRowText(2, u"c:\\corvane\\bin"_s); };
    write("C:\\CORVANE\\BIN\\yrf.ini", "");
    window->Command1[2]->click();
    EXPECT_EQ(window->Text1[2]->text(), u"C:\\CORVANE\\BIN"_s);
    EXPECT_EQ(base(*window->Text1[2]), green);
    EXPECT_EQ(iniValue("C:\\QUILMAR\\quilmar.ini", "APP", "YRF.INI"), "C:\\CORVANE\\BIN");
}

TEST_F(PathSettingsTest, BrowseReportsAnyOtherFailure)
{
    const auto window = makeWindow();
    onPick = [] { throw kit::AppError {5, u"Invalid procedure call or argument"_s}; };
    // The box joins the error text, its number and the handler name with semicolons.
    prompter.expectMessage(u"Invalid procedure call or argument; 5; frm_path.Command1_Click"_s, kit::BoxStyle::OkOnly,
                           QString(), kit::BoxButton::Ok);
    window->Command1[4]->click();
}

TEST_F(PathSettingsTest, WithoutTheTableEachSectionSaysSoAndTheRowsStay)
{
    remove("C:\\QUILMAR\\quilmar.ini");
    // Missing-table message. Each section load shows it again, and Label3 still switches to TOOL.
    const QString message = u"C:\\QUILMAR\\quilmar.INI\n\rkann nicht geöffnet werden."_s;
    prompter.expectMessage(message, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    const auto window = makeWindow();
    EXPECT_EQ(window->Label1[0]->text(), QString());
    prompter.expectMessage(message, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    window->Command3->click();
    EXPECT_EQ(window->Label3->text(), u"TOOL"_s);
}

}
}
