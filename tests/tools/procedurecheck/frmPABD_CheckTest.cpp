/*
 * Drives the PABD check window over a temporary C: drive. The fixture writes a tool table,
 * procedure files, a key file and PABDName.dat, and each test builds a window from the fixture's
 * services and then clicks or calls its handlers. The scripted prompter holds the boxes each step
 * must show, in order, so a test queues them before the action that raises them. Settings live in
 * a store under the temporary folder. The tool table goes through the INI access and the file
 * operations passed in, which lets one test swap in writes that fail.
 */
#include "tools/procedurecheck/frmPABD_Check.h"

#include "common/ini/IniAccess.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/ApplicationCursor.h"
#include "core/state/Settings.h"
#include "core/widgets/DirListBox.h"
#include "core/widgets/FileListBox.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/settings/IniSettingsStore.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

namespace fs = std::filesystem;

// Every expected box uses the OK-only style; Critical is added only where the two key types
// differ.
constexpr int ok = kit::BoxStyle::OkOnly;

// Matches a message by its start only, for boxes whose remainder a test leaves open.
testing::Matcher<const QString&> startingWith(const QString& beginning)
{
    // The lambda captures a copy because the matcher outlives the referenced argument.
    return testing::Truly([beginning](const QString& text) { return text.startsWith(beginning); });
}

// A key line: the family, blanks up to column 23, the value.
std::string keyLine(const std::string& family, const std::string& value)
{
    // For "$K ABC", 17 blanks follow, so the value starts at index 23; the family must stay at 20
    // characters or fewer, or the unsigned count wraps.
    const std::string head = "$K " + family;
    return head + std::string(23 - head.size(), ' ') + value;
}

// Writes every failure of the rewrite as a denied access.
class RefusingWrites : public kit::NativeFileOperations {
public:
    using NativeFileOperations::NativeFileOperations;
    // Every rewrite through these operations throws, so Close must report the error instead of
    // writing.
    void writeLines(const QString&, const QStringList&) override { throw kit::AppError {70, u"Permission denied"_s}; }
};

// Each test gets a fresh temporary folder, and C: maps onto its "c" subfolder.
class frmPABD_CheckTest : public testing::Test {
protected:
    // The files exist before any window is built, because the constructor already reads SCANPATH
    // and lists that folder.
    frmPABD_CheckTest()
    {
        // SCANPATH has blanks and lower case, yet the window opens in C:\PABD; Close later
        // rewrites these lines.
        write("QUILMAR/quilmar.ini", "[APP]\r\nsparlint.ini=C:\\SPARLINT\\BIN\r\n[PABD-CHECK]\r\nSCANPATH= c:\\pabd \r\n"
                                     "PROTOKOLL_ANZEIGEN = 0\r\n");
        // Holds all six values; revision R12 selects lines of PABDName.dat.
        write("PABD/ABC.ips", "string SGFamilie = \"ABC\";\r\nint SG_MAXANZAHL_AIF = 5;\r\nint SG_GROESSE_AIF = 18;\r\n"
                              "int SG_ENDEKENNUNG_AIF = 254;\r\nstring SG_AUTHENTISIERUNG = \"Symetrisch\";\r\n"
                              "string Revision  = \"R12\";\r\n");
        // This file has the same family as ABC.ips but another key type and no revision, which
        // triggers the mismatch box.
        write("PABD/Simple.ips", "string SGFamilie = \"ABC\";\r\nstring SG_AUTHENTISIERUNG = \"Simple\";\r\n");
        // sgidc.as2 has no XYZ key: the XYZW line belongs to another family.
        write("PABD/XYZ.ips", "string SGFamilie = \"XYZ\";\r\n");
        // Not listed, since the file list shows three entries, all .ips.
        write("PABD/notes.txt", "");
        fs::create_directories(temp / "c" / "PABD" / "Sub");
        fs::create_directories(temp / "c" / "SPARLINT" / "BIN");
        // Both ABC values are 42 characters (4 + 38), which the window reports as Symetrisch; the
        // third and fourth characters give the listed keys "01" and "03".
        write("SPARLINT/DATA/GDATEN/sgidc.as2", keyLine("ABC", "TA01" + std::string(38, '0')) + "\r\n"
                                                    + keyLine("XYZW", "TA99") + "\r\n"
                                                    + keyLine("ABC", "TA03" + std::string(38, '1')) + "\r\n");
        // By prefix, R12 selects "R12 mit AIF" and "R12b Werk" and skips "R13 ohne".
        write("QUILMAR/PABDName.dat", "R12 mit AIF\r\nR13 ohne\r\nR12b Werk\r\n");
    }

    ~frmPABD_CheckTest() override
    {
        // Override cursors stack, so every one is popped to keep a busy cursor from leaking into
        // the next test.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void write(const std::string& below, const std::string& bytes)
    {
        const fs::path file = temp / "c" / below;
        fs::create_directories(file.parent_path());
        kit::test::writeFile(file, bytes);
    }

    std::string read(const std::string& below) const { return kit::test::readFile(temp / "c" / below); }

    // Uses the fixture's objects with the given file operations and C:\QUILMAR as the tool folder.
    frmPABD_Check::Services services(kit::FileOperations& with)
    {
        return {prompter, paths, ini, settings, tools, with, u"C:\\QUILMAR"_s};
    }

    // Selects the procedure file and presses "PABD auswerten.".
    static void check(frmPABD_Check& window, const QString& file)
    {
        window.File1->selectFile(file);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
    }

    ApplicationCursor cursor;
    kit::test::TempFolder temp;
    // Members are built in declaration order, and several take ones declared above them, so their
    // order matters.
    kit::PathMapper paths {{{"C:", temp / "c"}}};
    kit::test::ScriptedPrompter prompter;
    kit::IniAccess ini {prompter, paths};
    kit::IniSettingsStore store {temp / "settings"};
    QuilmarSettings settings {store, prompter};
    ToolFolderTable tools {ini, u"C:\\QUILMAR"_s};
    kit::NativeFileOperations files {paths};
};

// Without a chosen key, "SG Testen" stays disabled.
TEST_F(frmPABD_CheckTest, OpensInTheFolderOfTheLastCloseWithItsProcedureFiles)
{
    frmPABD_Check window(services(files));
    EXPECT_EQ(window.windowTitle(), u"PABD --> SG - Checker"_s);
    EXPECT_EQ(window.Command1->text(), u"PABD auswerten."_s);
    EXPECT_EQ(window.Command2->text(), u"SG Testen"_s);
    EXPECT_EQ(window.Check1->text(), u"Vorlagedatei anzeigen?"_s);
    EXPECT_EQ(window.Check2->text(), u"Prüfdatei anzeigen?"_s);
    EXPECT_EQ(window.Close->text(), u"Close"_s);
    EXPECT_EQ(window.Dir1->path(), u"C:\\PABD"_s);
    EXPECT_EQ(window.File1->path(), u"C:\\PABD"_s);
    ASSERT_EQ(window.File1->count(), 3);
    EXPECT_EQ(window.File1->item(0)->text(), u"ABC.ips"_s);
    EXPECT_FALSE(window.Command2->isEnabled());
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_FALSE(window.Check2->isChecked());
}

// The family's keys are listed, none chosen; choosing one lets "SG Testen"
// show the parameters and the revision's lines of PABDName.dat.
TEST_F(frmPABD_CheckTest, ChecksAProcedureFileAndTestsTheControlUnit)
{
    frmPABD_Check window(services(files));
    window.show();
    check(window, u"ABC.ips"_s);
    ASSERT_EQ(window.Combo1->count(), 2);
    EXPECT_EQ(window.Combo1->itemText(0), u"01"_s);
    EXPECT_EQ(window.Combo1->itemText(1), u"03"_s);
    // Listing keys chooses none, so testing waits for a choice.
    EXPECT_TRUE(window.Combo1->currentText().isEmpty());
    EXPECT_FALSE(window.Command2->isEnabled());
    EXPECT_EQ(window.keyFileKeyType(), u"Symetrisch"_s);

    window.Combo1->setFocus();
    // Down picks the first key, "01", and that choice enables the test button.
    QTest::keyClick(window.Combo1, Qt::Key_Down);
    EXPECT_EQ(window.Combo1->currentText(), u"01"_s);
    ASSERT_TRUE(window.Command2->isEnabled());

    // The values appear as written in the file (254, 18), and lines are joined by "\n\r".
    prompter.expectMessage(u"Jetzt gehts weiter: Flash Parameter setzen:\n\rSteuergeräte Name: ABC\n\rAIF Anzahl: 5\n\r"
                           u"AIF endekennung: 254\n\rAIF Grösse: 18\n\rSchlüssel Typ: Symetrisch\n\rString Revision: R12"_s,
                           ok, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"R12 mit AIF"_s, ok, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"R12b Werk"_s, ok, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Command2, Qt::LeftButton);

    // Another key type in the procedure file is shown first; the test goes on.
    check(window, u"Simple.ips"_s);
    // The handler is called directly instead of moving focus away.
    window.Combo1->setEditText(u"03"_s);
    window.Combo1_LostFocus();
    // Simple from the procedure differs from Symetrisch in the key file, so a critical box comes
    // before the parameters.
    prompter.expectMessage(u"Der Schlüsseltyp in der PABD ist Simple\n\rDer Schlüsseltyp in der SGIDC.as2 ist Symetrisch"_s,
                           ok + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(startingWith(u"Jetzt gehts weiter"_s), ok, QString(), kit::BoxButton::Ok);
    // Without a revision every line of PABDName.dat follows.
    for (const QString& line : {u"R12 mit AIF"_s, u"R13 ohne"_s, u"R12b Werk"_s})
        prompter.expectMessage(line, ok, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
}

// A check starts from nothing: a file of another family lists no key, says
// so, and keeps none of the values of the file before.
TEST_F(frmPABD_CheckTest, ACheckKeepsNothingOfTheFileBefore)
{
    frmPABD_Check window(services(files));
    window.show();
    check(window, u"ABC.ips"_s);
    // The edit text is set and the click handler called by hand to choose "01".
    window.Combo1->setEditText(u"01"_s);
    window.Combo1_Click();
    ASSERT_TRUE(window.Command2->isEnabled());

    // The box is queued before the check that raises it; the message starts with a blank.
    prompter.expectMessage(u" Es konnte kein Steuergerät mit diesem SG Fam Namen XYZ in der sgidc.as2 gefunden werden!"_s,
                           ok, QString(), kit::BoxButton::Ok);
    check(window, u"XYZ.ips"_s);
    EXPECT_EQ(window.Combo1->count(), 0);
    EXPECT_FALSE(window.Command2->isEnabled());
    // Only the family comes from XYZ.ips; the key type, revision and key-file type from ABC.ips
    // are all cleared.
    EXPECT_EQ(window.procedureValues().family, u"XYZ"_s);
    EXPECT_TRUE(window.procedureValues().keyType.isEmpty());
    EXPECT_TRUE(window.procedureValues().revision.isEmpty());
    EXPECT_TRUE(window.keyFileKeyType().isEmpty());

    // No revision: every line of PABDName.dat begins with it and comes in a box of its own.
    prompter.expectMessage(startingWith(u"Jetzt gehts weiter"_s), ok, QString(), kit::BoxButton::Ok);
    for (const QString& line : {u"R12 mit AIF"_s, u"R13 ohne"_s, u"R12b Werk"_s})
        prompter.expectMessage(line, ok, QString(), kit::BoxButton::Ok);
    // The button is disabled here, so the handler is called directly; a mouse click would do
    // nothing.
    window.Command2_Click();
    // All four queued boxes were shown.
    EXPECT_EQ(prompter.pending(), 0u);
}

// A line that cannot be read is named once, and the check lists nothing.
TEST_F(frmPABD_CheckTest, AnUnreadableLineIsNamedAndEndsTheCheck)
{
    const struct {
        const char* file;
        std::string bytes;
        QString shown;
    } cases[] = {
        {"SPARLINT/DATA/GDATEN/sgidc.as2", keyLine("ABC", "TA01") + "\r\n$KXYZ\r\n",
         u"Schlüsselzeile ohne Leerzeichen nach der SG-Familie:\n\r$KXYZ"_s},
        {"PABD/ABC.ips", "string SGFamilie = \"ABC\"\r\n",
         u"Zeile ohne \";\" nach dem Wert:\n\rstring SGFamilie = \"ABC\""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Writes accumulate across cases: in the second case the broken key file is still there,
        // yet only the procedure file's line is expected.
        frmPABD_CheckTest::write(c.file, c.bytes);
        frmPABD_Check window(services(files));
        window.show();
        // Only one box is queued, so the check must stop after naming the line.
        prompter.expectMessage(c.shown, ok, QString(), kit::BoxButton::Ok);
        check(window, u"ABC.ips"_s);
        EXPECT_EQ(window.Combo1->count(), 0);
        EXPECT_EQ(prompter.pending(), 0u);
    }
}

TEST_F(frmPABD_CheckTest, MissingFilesAreNamed)
{
    frmPABD_Check window(services(files));
    window.show();
    // Pressing the check with no file selected names the folder with a trailing backslash.
    prompter.expectMessage(u"C:\\PABD\\\r\nkann nicht geöffnet werden."_s, ok, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Command1, Qt::LeftButton);

    fs::remove(temp / "c" / "SPARLINT" / "DATA" / "GDATEN" / "sgidc.as2");
    // The window builds this path itself, so "data\gdaten" appears in lower case.
    prompter.expectMessage(u"C:\\SPARLINT\\data\\gdaten\\sgidc.as2\r\nkann nicht geöffnet werden."_s, ok, QString(),
                           kit::BoxButton::Ok);
    check(window, u"ABC.ips"_s);
    // A missing key file still leaves the procedure values read.
    EXPECT_EQ(window.procedureValues().family, u"ABC"_s);

    fs::remove(temp / "c" / "QUILMAR" / "PABDName.dat");
    // With the key file gone its key type is empty, so Symetrisch from the procedure differs and
    // the critical box shows first.
    prompter.expectMessage(startingWith(u"Der Schlüsseltyp in der PABD ist Symetrisch"_s),
                           ok + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(startingWith(u"Jetzt gehts weiter"_s), ok, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"C:\\QUILMAR\\PABDName.dat\r\nkann nicht geöffnet werden."_s, ok, QString(),
                           kit::BoxButton::Ok);
    // No key is chosen and the button is disabled, so the handler is called directly.
    window.Command2_Click();
}

// The boxes keep their values in the settings store, and a new window
// shows them.
TEST_F(frmPABD_CheckTest, TheDisplayOptionsAreKeptPerUser)
{
    {
        frmPABD_Check window(services(files));
        window.show();
        QTest::mouseClick(window.Check1, Qt::LeftButton);
        // A click stores "1"; the untouched box reads "False".
        EXPECT_EQ(settings.readText(setting::PabdTemplateShown), u"1"_s);
        EXPECT_EQ(settings.readText(setting::PabdProtocolShown), u"False"_s);
        QTest::mouseClick(window.Check2, Qt::LeftButton);
        QTest::mouseClick(window.Check2, Qt::LeftButton);
        // Two clicks leave the box unticked, stored as "0".
        EXPECT_EQ(settings.readText(setting::PabdProtocolShown), u"0"_s);
    }
    // A new window over the same store shows the kept states.
    frmPABD_Check window(services(files));
    EXPECT_TRUE(window.Check1->isChecked());
    EXPECT_FALSE(window.Check2->isChecked());
}

// Close keeps the folder and rewrites quilmar.ini upper-cased and trimmed;
// closing the window otherwise writes nothing.
TEST_F(frmPABD_CheckTest, CloseKeepsTheFolderAndRewritesTheToolTable)
{
    const std::string before = read("QUILMAR/quilmar.ini");
    {
        frmPABD_Check window(services(files));
        window.show();
        window.Dir1->setPath(u"C:\\PABD\\Sub"_s);
        // Rejecting writes nothing, even after the folder has changed.
        window.reject();
    }
    EXPECT_EQ(read("QUILMAR/quilmar.ini"), before);

    frmPABD_Check window(services(files));
    window.show();
    // The rejected change was not kept.
    EXPECT_EQ(window.Dir1->path(), u"C:\\PABD"_s);
    window.Dir1->setPath(u"C:\\PABD\\Sub"_s);
    // The file list follows the folder list.
    EXPECT_TRUE(window.File1->path() == u"C:\\PABD\\Sub"_s);
    QTest::mouseClick(window.Check2, Qt::LeftButton);
    QTest::mouseClick(window.Close, Qt::LeftButton);
    // The folder is written trimmed and upper-cased, the "sparlint.ini" key is upper-cased, and
    // the spacing around "=" stays as it was.
    EXPECT_EQ(read("QUILMAR/quilmar.ini"), "[APP]\r\nSPARLINT.INI=C:\\SPARLINT\\BIN\r\n[PABD-CHECK]\r\n"
                                           "SCANPATH=C:\\PABD\\SUB\r\nPROTOKOLL_ANZEIGEN = 1\r\n");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.isEnabled());
    // Closing leaves the window enabled and pops the cursor it set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A rewrite that fails is reported, tried once more and given up: the table
// keeps every line.
TEST_F(frmPABD_CheckTest, AFailedRewriteLeavesTheToolTable)
{
    RefusingWrites refusing(paths);
    frmPABD_Check window(services(refusing));
    window.show();
    // One failure is reported, the rewrite is tried once more and fails again, and then it is
    // given up.
    prompter.expectMessage(u"Permission denied"_s, ok, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"Permission denied"_s, ok, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Close, Qt::LeftButton);
    // Only the folder's key is written, through the INI access.
    EXPECT_EQ(read("QUILMAR/quilmar.ini"), "[APP]\r\nsparlint.ini=C:\\SPARLINT\\BIN\r\n[PABD-CHECK]\r\nSCANPATH=C:\\PABD\r\n"
                                           "PROTOKOLL_ANZEIGEN = 0\r\n");
    EXPECT_FALSE(window.isVisible());
}

}
}
