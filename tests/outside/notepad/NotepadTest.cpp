/*
 * Tests the notepad parts: handOff starts an external editor and reports failures as text, and
 * TextWindow loads a file into its Text1 editor and saves it back in the file's own byte encoding
 * and line ends. The window asks through a scripted prompter before it drops changes, and it
 * reports text the encoding cannot hold.
 */
#include "outside/notepad/HandOff.h"
#include "outside/notepad/TextWindow.h"

#include "tests/support/ScriptedPrompter.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;

namespace kit::notepad::test {
namespace {

namespace fs = std::filesystem;

// The message box style for an OK button with the exclamation icon.
constexpr int Exclamation = BoxStyle::OkOnly + BoxStyle::Exclamation;

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(NotepadHandOff, FailsWhereTheEditorCannotStartOrCannotOpenTheFile)
{
    // Each case gives the editor command, whether handOff should succeed, and the exact text it
    // writes to the message stream.
    const struct {
        std::string editor;
        bool handedOff;
        std::string message;
    } cases[] = {
        {"true", true, ""},
        {"false", false, "false hat die Datei nicht geöffnet (Rückgabewert 1).\n"},
        {"/no/such/editor", false, "/no/such/editor kann nicht gestartet werden.\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream messages;
        EXPECT_EQ(handOff(c.editor, {"/tmp/file.txt"}, messages), c.handedOff) << c.editor;
        EXPECT_EQ(messages.str(), c.message);
    }
}

TEST(NotepadHandOff, EditorGetsEveryArgumentAsItCame)
{
    QTemporaryDir folder;
    const fs::path seen = folder.filePath(u"seen"_s).toStdString();
    const fs::path editor = folder.filePath(u"editor"_s).toStdString();
    // The script writes each argument followed by "|", so the file shows exactly where each
    // argument ends.
    writeFile(editor, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + seen.string() + "'\n");
    // Makes the script executable for its owner.
    fs::permissions(editor, fs::perms::owner_all);
    std::ostringstream messages;
    EXPECT_TRUE(handOff(editor.string(), {"/tmp/a b.txt", "x"}, messages));
    // The space stays inside one argument, so no shell splits the arguments on their way to the
    // editor.
    EXPECT_EQ(readFile(seen), "/tmp/a b.txt|x|");
}

class TextWindowTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Members are built in declaration order, so folder, file and prompter exist before window
    // uses them.
    fs::path file {folder.filePath(u"fg_output.txt"_s).toStdString()};
    kit::test::ScriptedPrompter prompter;
    TextWindow window {file, prompter};
};

// The kit's files are Windows-1252; a file keeps its line ends.
TEST_F(TextWindowTest, ShowsAndSavesTheFileAsItsBytes)
{
    // Each case gives the bytes on disk, the text shown, and the bytes after appending "neuß\n"
    // and saving: CRLF files keep CRLF, LF files keep LF, an empty file gets CRLF, and ß is
    // written as the single byte 0xDF.
    const struct {
        std::string before;
        QString shown;
        std::string after;
    } cases[] = {
        {"[APP]\r\nA=\xE4\x80\r\n", u"[APP]\nA=ä€\n"_s, "[APP]\r\nA=\xE4\x80\r\nneu\xDF\r\n"},
        {"eins\nzwei", u"eins\nzwei"_s, "eins\nzweineu\xDF\n"},
        {"", u""_s, "neu\xDF\r\n"},
    };
    for (const auto& c : cases) {
        writeFile(file, c.before);
        ASSERT_TRUE(window.load());
        EXPECT_EQ(window.Text1->toPlainText(), c.shown);
        window.Text1->moveCursor(QTextCursor::End);
        window.Text1->insertPlainText(u"neuß\n"_s);
        EXPECT_TRUE(window.save());
        EXPECT_EQ(readFile(file), c.after) << c.before;
    }
}

TEST_F(TextWindowTest, MissingFileOpensEmptyAndSavingCreatesIt)
{
    ASSERT_TRUE(window.load());
    EXPECT_EQ(window.windowTitle(), u"fg_output.txt - Editor"_s);
    window.Text1->insertPlainText(u"A\nB"_s);
    // Any edit puts an asterisk in front of the title, and saving removes it.
    EXPECT_EQ(window.windowTitle(), u"*fg_output.txt - Editor"_s);
    EXPECT_TRUE(window.save());
    // A new file gets CRLF line ends, so "A\nB" is written as A, CRLF, B.
    EXPECT_EQ(readFile(file), "A\r\nB");
    EXPECT_EQ(window.windowTitle(), u"fg_output.txt - Editor"_s);
}

// A name written in another code page is no UTF-8: the window reads and
// saves the file of those bytes, and makes no other.
TEST_F(TextWindowTest, KeepsANameThatIsNotUtf8)
{
    // The name's raw bytes are used as they are, so the path must reach the disk without being
    // re-encoded.
    const fs::path named = fs::path(folder.path().toStdString()) / "A\xE4\xFF.prt";
    for (const std::string before : {"ERG=OKAY\r\n", ""}) {
        SCOPED_TRACE(before);
        // Removed first so that the empty case starts with no file at all.
        fs::remove(named);
        if (!before.empty())
            writeFile(named, before);
        TextWindow window(named, prompter);
        ASSERT_TRUE(window.load());
        EXPECT_EQ(window.Text1->toPlainText().toStdString(), before.empty() ? "" : "ERG=OKAY\n");
        window.Text1->moveCursor(QTextCursor::End);
        window.Text1->insertPlainText(u"neu"_s);
        EXPECT_TRUE(window.save());
        EXPECT_EQ(readFile(named), before + "neu");
        // The fixture's own file is never written here, so any second entry would be an extra or
        // temporary file left behind by save.
        EXPECT_EQ(std::distance(fs::directory_iterator(named.parent_path()), fs::directory_iterator()), 1);
    }
}

TEST_F(TextWindowTest, TextTheFileCannotHoldIsNotSaved)
{
    writeFile(file, "alt\r\n");
    ASSERT_TRUE(window.load());
    // Ω and ☺ have no byte in the file's encoding; the message lists each such character once, in
    // order, so "Ωmega ☺ Ω" gives Ω☺.
    window.Text1->setPlainText(u"Ωmega ☺ Ω"_s);
    prompter.expectMessage(u"Die Datei "_s + QString::fromStdString(file.string())
                               + u" kann diese Zeichen nicht aufnehmen: Ω☺\r\nSie wurde nicht gespeichert."_s,
                           Exclamation, u"Editor"_s, BoxButton::Ok);
    EXPECT_FALSE(window.save());
    // The refused save leaves the old bytes untouched.
    EXPECT_EQ(readFile(file), "alt\r\n");
}

TEST_F(TextWindowTest, ClosingWithChangesOffersToSave)
{
    const QString question = u"Der Text in der Datei "_s + QString::fromStdString(file.string())
        + u" wurde geändert.\r\n\r\nMöchten Sie die Änderungen speichern?"_s;
    // Yes, No and Cancel buttons with the exclamation icon.
    const int style = BoxStyle::YesNoCancel + BoxStyle::Exclamation;
    // Cancel keeps the window open and the file as it was, No closes without saving, and Yes saves
    // and then closes.
    const struct {
        int answer;
        bool closed;
        std::string after;
    } cases[] = {
        {BoxButton::Cancel, false, "alt"},
        {BoxButton::No, true, "alt"},
        {BoxButton::Yes, true, "neu"},
    };
    for (const auto& c : cases) {
        writeFile(file, "alt");
        // Each round reloads the file, so a save from one round does not carry into the next.
        ASSERT_TRUE(window.load());
        window.show();
        window.Text1->selectAll();
        window.Text1->insertPlainText(u"neu"_s);
        prompter.expectMessage(question, style, u"Editor"_s, c.answer);
        EXPECT_EQ(window.close(), c.closed) << c.answer;
        EXPECT_EQ(readFile(file), c.after) << c.answer;
    }
    // The last round saved, so the text matches the file and closing asks nothing.
    window.show();
    EXPECT_TRUE(window.close()) << "nothing changed: no question";
}

}
}
