/*
 * Tests the runtime-error explanation window and the encoding it uses to keep a user's note in the
 * error file. The UserNote tests check three things: one-line text passes through noteValue and
 * noteFromValue unchanged, other text gets a leading marker with escaped backslashes and line
 * breaks, and only Windows-1252 text is accepted. RuntimeErrorSetup writes a fixed error file with
 * three sections, and its open() checks hasExplanation before filling a frm_corvane_fehler. The
 * window tests edit the fifth text box, press Command1, and then read the file and trace 1 back to
 * see what was written, deleted or refused.
 */
#include "core/ownwindows/OwnWindows.h"
#include "core/runtimeerrors/UserNote.h"
#include "core/runtimeerrors/frm_corvane_fehler.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Error file shared by every test here; the fixture's write, read and remove take this
// Windows-style path, and the trace lines name it the same way.
const char* const errorFile = "C:\\QUILMAR\\CORVANE.err";

// Values without the leading marker are never decoded, so text such as "a\nb" with a literal
// backslash reads back exactly as it was stored.
TEST(UserNote, OneLineNotesAreStoredAsTypedAndReadBackUnchanged)
{
    // Notes as they may stand in the file already, backslashes included.
    for (const QString& note : {u"Stecker prüfen"_s, u"C:\\temp\\neu"_s, u"a\\nb \\\\ c\\"_s, u"50% = 1/2; [x]"_s}) {
        SCOPED_TRACE(note.toStdString());
        EXPECT_EQ(noteValue(note), note);
        EXPECT_EQ(noteFromValue(note), note);
    }
}

TEST(UserNote, EveryNoteRoundTripsThroughTheFile)
{
    // Hard cases: leading blank lines, CR LF and a lone CR, backslash sequences, text that starts
    // like the marker, surrounding spaces and quotes.
    const QString notes[] = {
        u"Zeile eins\nZeile zwei"_s,
        u"\n\nzwei Leerzeilen vorne"_s,
        u"Ende mit Zeilenumbruch\n"_s,
        u"CR LF\r\nund CR\rallein"_s,
        u"Pfad C:\\neu\\rot\nzweite Zeile mit \\\\server"_s,
        u"\\:beginnt wie die Markierung"_s,
        u"\\:"_s,
        u"  Leerzeichen vorne und hinten  "_s,
        u"\"in Anführungszeichen\""_s,
        u"\"halb"_s,
        u"  \"beides\"\nüber zwei Zeilen  "_s,
    };
    MainWindowSetup t;
    // The section holds a second key, so every write can be checked to leave Fehlertext intact.
    t.write(errorFile, "[IFH-0009]\nFehlertext=x\n");
    for (const QString& note : notes) {
        SCOPED_TRACE(note.toStdString());
        // WriteIni reports success as 1; ASSERT stops the loop at the first failed write.
        ASSERT_EQ(t.ini.WriteIni(u"IFH-0009"_s, u"User_Note"_s, noteValue(note), QString::fromUtf8(errorFile)), 1);
        EXPECT_EQ(noteFromValue(t.ini.ReadIni(u"IFH-0009"_s, u"User_Note"_s, QString::fromUtf8(errorFile))), note);
        EXPECT_EQ(t.iniValue(errorFile, "IFH-0009", "Fehlertext"), "x");
    }
    // Worked example: the newline becomes \n, the backslash is doubled, and the leading \: marks
    // the value as encoded.
    EXPECT_EQ(noteValue(u"eins\nzwei\\drei"_s), u"\\:eins\\nzwei\\\\drei"_s);
}

TEST(UserNote, OnlyWindows1252TextFitsTheFile)
{
    // Umlauts, ß, the euro sign and ± lie in the code page; Greek letters and emoji do not.
    EXPECT_TRUE(fitsWindows1252(u"Größe € ±"_s));
    EXPECT_TRUE(fitsWindows1252(u"?"_s));
    EXPECT_FALSE(fitsWindows1252(u"Ωmega"_s));
    EXPECT_FALSE(fitsWindows1252(u"😀"_s));
}

// Fixture with the error file in place and helpers that open the window and read back what it
// stored.
class RuntimeErrorSetup : public MainWindowSetup {
public:
    RuntimeErrorSetup()
    {
        // IFH-0009 carries all five texts and an old note with a backslash; SYS-0008 has only
        // Fehlertext; API-0010 lacks Fehlertext and so has no explanation.
        write(errorFile,
              "[IFH-0009]\nFehlertext=NO RESPONSE FROM INTERFACE\nBedeutung=Das Interface antwortet nicht.\n"
              "Ursachen=Kabel lose\nFehlerbehebung=Kabel stecken\nUser_Note=alte Notiz C:\\neu\n"
              "[SYS-0008]\nFehlertext=JOB NOT FOUND\n"
              "[API-0010]\nBedeutung=ohne Fehlertext\n");
    }

    // Built anew on each call from the fixture's shared state, prompter, paths and INI access,
    // with C:\QUILMAR as root.
    RuntimeErrorServices errorServices() { return {state, prompter, paths, ini, u"C:\\QUILMAR"_s}; }

    // A window filled for the code, as its opening fills it.
    std::unique_ptr<frm_corvane_fehler> open(const QString& code)
    {
        // Fails the test when the code would not open in the program, so every window used here is
        // one the user could see.
        EXPECT_TRUE(hasExplanation(errorServices(), code));
        auto window = std::make_unique<frm_corvane_fehler>(errorServices());
        window->fill(code);
        return window;
    }

    // std::nullopt when the key is gone, which is how a deleted note shows.
    std::optional<std::string> note(const std::string& code) const { return iniValue(errorFile, code, "User_Note"); }
    // Trace file 1 receives the Write-INI and Delete-INI lines of a save.
    std::string trace1() const { return kit::test::readFile(trace.traceFile(1)); }
};

TEST(frm_corvane_fehler, ShowsTheFiveTextsOfTheCode)
{
    RuntimeErrorSetup t;
    const auto window = t.open(u"IFH-0009"_s);
    EXPECT_EQ(window->windowTitle(), u"CORVANE-Fehlerbehandlung - IFH-0009"_s);
    EXPECT_EQ(window->tag(), u"IFH-0009"_s);
    const QString shown[] = {u"NO RESPONSE FROM INTERFACE"_s, u"Das Interface antwortet nicht."_s, u"Kabel lose"_s,
                             u"Kabel stecken"_s, u"alte Notiz C:\\neu"_s};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(window->Text1[index]->toPlainText(), shown[index]) << index;
        // Only the note box, index 4, is editable; the four texts from the file are read-only.
        EXPECT_EQ(window->Text1[index]->isReadOnly(), index < 4) << index;
    }
    // A code with only a Fehlertext shows empty boxes for the other four texts.
    const auto bare = t.open(u"SYS-0008"_s);
    for (int index = 1; index < 5; ++index)
        EXPECT_EQ(bare->Text1[index]->toPlainText(), QString()) << index;
}

// A missing Fehlertext, a missing section and a missing file all give no explanation, and none of
// them shows a box.
TEST(frm_corvane_fehler, OpensOnlyForACodeWithAFehlertext)
{
    RuntimeErrorSetup t;
    EXPECT_FALSE(hasExplanation(t.errorServices(), u"API-0010"_s));
    EXPECT_FALSE(hasExplanation(t.errorServices(), u"SYS-0002"_s));
    t.remove(errorFile);
    EXPECT_FALSE(hasExplanation(t.errorServices(), u"IFH-0009"_s));
    EXPECT_TRUE(t.prompter.shown().empty());
}

TEST(frm_corvane_fehler, ANoteIsKeptUnderItsCodeAndReadBackAtTheNextOpening)
{
    RuntimeErrorSetup t;
    // Mixes spaces at both ends, quotes, a marker-like \: and a backslash path across three lines.
    const QString note = u"  Erst Zündung an,\nDANN \"Start\" drücken\\:\nC:\\neu  "_s;
    {
        const auto window = t.open(u"SYS-0008"_s);
        window->Text1[4]->setPlainText(note);
        // Command1 saves and closes; the window is destroyed at the end of the block before the
        // next opening.
        window->Command1->click();
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
    EXPECT_EQ(t.open(u"SYS-0008"_s)->Text1[4]->toPlainText(), note);
    // Saving one code's note leaves another code's note untouched.
    EXPECT_EQ(t.open(u"IFH-0009"_s)->Text1[4]->toPlainText(), u"alte Notiz C:\\neu"_s);
    // Only the prefix is matched; the encoded value that follows is not checked.
    EXPECT_NE(t.trace1().find("Write-INI: C:\\QUILMAR\\CORVANE.err - User_Note - SYS-0008 - "), std::string::npos);
}

TEST(frm_corvane_fehler, ANoteWithoutLineBreaksIsStoredByteForByte)
{
    RuntimeErrorSetup t;
    const auto window = t.open(u"SYS-0008"_s);
    window->Text1[4]->setPlainText(u"Prüfe C:\\CORVANE\\BIN\\obd.ini"_s);
    window->Command1->click();
    // The literal is split so that \xFC does not take in the following "fe" as hex digits; ü is
    // stored as that single byte and the line ends in CR LF.
    EXPECT_NE(t.read(errorFile).find("User_Note=Pr\xFC" "fe C:\\CORVANE\\BIN\\obd.ini\r\n"), std::string::npos);
}

TEST(frm_corvane_fehler, AnErasedNoteIsRemovedWithATraceLine)
{
    RuntimeErrorSetup t;
    const auto window = t.open(u"IFH-0009"_s);
    window->Text1[4]->clear();
    window->Command1->click();
    // Clearing the note deletes the key rather than storing an empty value, and the other keys of
    // the section stay.
    EXPECT_EQ(t.note("IFH-0009"), std::nullopt);
    EXPECT_EQ(t.iniValue(errorFile, "IFH-0009", "Fehlerbehebung"), "Kabel stecken");
    EXPECT_NE(t.trace1().find("Delete-INI: C:\\QUILMAR\\CORVANE.err - User_Note - IFH-0009\r\n"), std::string::npos);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST(frm_corvane_fehler, ANoteTheFileCannotHoldIsRefusedAndTheWindowStays)
{
    RuntimeErrorSetup t;
    const std::string before = t.read(errorFile);
    const auto window = t.open(u"IFH-0009"_s);
    window->Text1[4]->setPlainText(u"Ωmega"_s);
    // The refusal is a single OK box with an exclamation icon; no write reaches the file, which
    // stays byte for byte as before.
    t.prompter.expectMessage(u"Die Notiz enthält Zeichen, die in CORVANE.err nicht gespeichert werden können."_s,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
    window->Command1->click();
    EXPECT_EQ(t.read(errorFile), before);
    EXPECT_NE(window->result(), QDialog::Accepted);
    // The dialog stays open with the text, so the user can correct it.
    EXPECT_EQ(window->Text1[4]->toPlainText(), u"Ωmega"_s);
}

TEST(frm_corvane_fehler, TheNoteHoldsAtMost350Characters)
{
    RuntimeErrorSetup t;
    const auto window = t.open(u"SYS-0008"_s);
    // Longer text is cut to 350 characters, and typing at the end of a full box adds nothing.
    window->Text1[4]->setPlainText(QString(400, u'x'));
    EXPECT_EQ(window->Text1[4]->toPlainText(), QString(350, u'x'));
    window->Text1[4]->moveCursor(QTextCursor::End);
    window->Text1[4]->insertPlainText(u"y"_s);
    EXPECT_EQ(window->Text1[4]->toPlainText(), QString(350, u'x'));
}

TEST(frm_corvane_fehler, WithoutTheFileSaveAndCloseWritesNothing)
{
    RuntimeErrorSetup t;
    const auto window = t.open(u"SYS-0008"_s);
    // The file is removed after opening, so saving finds no file; it must not create one, yet the
    // dialog is still accepted.
    t.remove(errorFile);
    window->Text1[4]->setPlainText(u"neu"_s);
    window->Command1->click();
    EXPECT_FALSE(std::filesystem::exists(t.native(errorFile)));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// Goes through OwnWindows, which runs the window modally; the two captions must match, so a second
// opening does not build on the first caption.
TEST(frm_corvane_fehler, EachOpeningStartsFromTheCaptionAtCreation)
{
    RuntimeErrorSetup t;
    OwnWindows windows(t.ownWindowsServices());
    QStringList captions;
    for (int opening = 0; opening < 2; ++opening) {
        // Queued before the call because the call blocks until the modal window closes; the timer
        // fires inside its event loop.
        QTimer::singleShot(0, [&captions] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            captions.append(window->windowTitle());
            window->close();
        });
        windows.ShowRuntimeErrorExplanation(u"IFH-0009"_s);
    }
    EXPECT_EQ(captions, QStringList(2, u"CORVANE-Fehlerbehandlung - IFH-0009"_s));
    // A code without an explanation opens nothing, and closing unsaved keeps the note.
    windows.ShowRuntimeErrorExplanation(u"API-0010"_s);
    // Both windows were closed without Command1, so the stored note is still the old one.
    EXPECT_EQ(t.note("IFH-0009"), "alte Notiz C:\\neu");
}

}
}
