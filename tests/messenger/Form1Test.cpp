/*
 * Exercises the messenger main window Form1 and its modal address book through real mouse and key
 * events sent by QTest. loaded() runs Form_Load and shows the window; press() and pressRecipient()
 * click into widgets; whenAddressBookOpens() queues a step with a zero timer so it runs inside the
 * modal loop that the address book button starts. Fakes from the fixture record message boxes
 * (prompter), started programs (starter), opened URLs (opener) and settings. The tests cover
 * start-up, selection, sending, the history, quick-text buttons, dialing, address book round trips
 * and how a message full at 780 characters refuses typed or pasted input.
 */
#include "messenger/Form1.h"
#include "messenger/RecipientList.h"
#include "messenger/frm_address_administration.h"
#include "tests/messenger/MunvaleFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace munvale::test {
namespace {

// Style of the yes/no questions about sending and jumping to the address book.
constexpr int Question = kit::BoxStyle::YesNo + kit::BoxStyle::Question;
// Asked at start-up whenever the own account AB12345 has no entry in the address book.
const QString ownEntryQuestion = u"Bitte tragen Sie auch ihren eigenen\n\rAccount: AB12345\n\rin der Adressverwaltung ein.\n\r"
                                 u"Wollen Sie jetzt in die Adressverwaltung springen?"_s;

// Row texts of a list in display order.
QStringList texts(const QListWidget* list)
{
    QStringList all;
    for (int row = 0; row < list->count(); ++row)
        all.append(list->item(row)->text());
    return all;
}

class Form1Test : public MunvaleFixture {
protected:
    // A loaded and shown main window.
    Form1& loaded()
    {
        // EXPECT rather than ASSERT, so a failed load is reported and the window is still
        // returned.
        EXPECT_TRUE(form.Form_Load());
        form.show();
        // Mouse events sent by QTest only land once the window is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }

    // Press and release at the same point make one click; the default point (5, 5) lies inside any
    // of the widgets used.
    void press(QWidget* widget, Qt::MouseButton button, QPoint at = {5, 5}, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(widget, button, modifiers, at);
        QTest::mouseRelease(widget, button, modifiers, at);
    }

    void pressRecipient(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        // QListWidget takes mouse events on its viewport, so the click goes there at the centre of
        // the row's rectangle.
        press(form.List1->viewport(), button, form.List1->visualItemRect(form.List1->item(row)).center(), modifiers);
    }

    // Runs the step once the address book window is up (it runs modally).
    void whenAddressBookOpens(std::function<void(frm_address_administration&)> step)
    {
        // A zero timer fires as soon as an event loop runs, which here is the modal loop the
        // opening click enters; a failed ASSERT ends only the lambda.
        QTimer::singleShot(0, &form, [this, step] {
            ASSERT_NE(form.addressWindow(), nullptr);
            ASSERT_TRUE(form.addressWindow()->isVisible());
            step(*form.addressWindow());
        });
    }

    Form1 form{surroundings, services()};
};

TEST_F(Form1Test, StartUpFillsTheWindow)
{
    // Stored "1" for Fix_Selection must come back as a checked box.
    settings.save(u"Munvale NetSend Messenger"_s, u"Options"_s, u"Fix_Selection"_s, u"1"_s);
    loaded();
    EXPECT_EQ(form.windowTitle(), u"Munvale Ver.: 1.6.2 powered by www.quilmar-kit.example"_s);
    // Quick-text buttons show the first 10 characters of their text and give the whole text in the
    // tooltip.
    EXPECT_EQ(form.Command2[1]->text(), u"Bitte zurü"_s);
    EXPECT_EQ(form.Command2[3]->toolTip(), u"Button 4: Besprechung in 5 Minuten im großen Raum"_s);
    EXPECT_TRUE(form.Check_fix_selection->isChecked());
    EXPECT_EQ(texts(form.List1), (QStringList{u"MEIER HANS"_s, u"SCHULZ ANNA"_s, u"KRAUSE OTTO"_s}));
    // The sender is the entry whose account is the own one, AB12345.
    EXPECT_EQ(form.messenger().senderName(), u"MEIER HANS"_s);
    // Send (Command1) stays disabled while no recipient is selected.
    EXPECT_FALSE(form.Command1->isEnabled());
    EXPECT_FALSE(form.Command5->isVisible());
}

TEST_F(Form1Test, StartUpEndsWithoutMessengerIni)
{
    // Without messenger.ini the box appears, Form_Load returns false and no recipients are listed.
    std::filesystem::remove(programFolder / "messenger.ini");
    prompter.expectMessage(u"Die C:\\MUNVALE\\messenger.ini kann nicht geladen werden. Die Applikation wird beendet."_s,
        kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    EXPECT_FALSE(form.Form_Load());
    EXPECT_EQ(form.List1->count(), 0);
}

TEST_F(Form1Test, StartUpWithoutOwnEntryOffersTheAddressBookUntilOneIsThere)
{
    // The book holds only SCHULZ ANNA, so the question appears; Yes opens the book, where the step
    // adds the own entry and leaves with Exit.
    writeFile(programFolder / "address.dat", "[SCHULZ ANNA]\r\nAccount=CD67890\r\nTelefon=12345\r\n");
    prompter.expectMessage(ownEntryQuestion, Question, QString(), kit::BoxButton::Yes);
    whenAddressBookOpens([](frm_address_administration& book) {
        book.Text1[0]->setText(u"Meier Hans"_s);
        book.Text1[1]->setText(u"ab12345"_s);
        book.Text1[2]->setText(u"4711"_s);
        book.Command5->click();
        EXPECT_EQ(texts(book.List1), (QStringList{u"SCHULZ ANNA"_s, u"MEIER HANS"_s}));
        book.Command1->click();
    });
    // Form_Load returns only after the modal book has closed.
    EXPECT_TRUE(form.Form_Load());
    // Exit ran the start-up again: the new entry is the sender and nothing more is asked.
    EXPECT_EQ(form.addressWindow(), nullptr);
    EXPECT_EQ(texts(form.List1), (QStringList{u"SCHULZ ANNA"_s, u"MEIER HANS"_s}));
    EXPECT_EQ(form.messenger().senderName(), u"MEIER HANS"_s);
}

TEST_F(Form1Test, ClickingIntoTheTextClearsTheSelectionUnlessHeld)
{
    loaded();
    // Ctrl extends the selection, so rows 0 and 2 are selected and Send is enabled.
    pressRecipient(0, Qt::LeftButton);
    pressRecipient(2, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(form.List1->selectedItems().size(), 2);
    EXPECT_TRUE(form.Command1->isEnabled());

    // A click into the message clears the selection while Fix_Selection is off.
    press(form.Text1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(form.List1->selectedItems().isEmpty());
    EXPECT_FALSE(form.Command1->isEnabled());

    // The checkbox stores its state in the settings right away.
    form.Check_fix_selection->click();
    EXPECT_EQ(settings.get(u"Munvale NetSend Messenger"_s, u"Options"_s, u"Fix_Selection"_s, {}), u"1"_s);
    pressRecipient(1, Qt::LeftButton);
    press(form.Text1->viewport(), Qt::LeftButton);
    EXPECT_EQ(form.List1->selectedItems().size(), 1);
    EXPECT_TRUE(form.Command1->isEnabled());
}

TEST_F(Form1Test, SendAddsTheTextToTheHistoryOnce)
{
    loaded();
    form.Text1->setPlainText(u"Kaffee?"_s);
    // Three recipients; the question lists each name with its account in brackets.
    pressRecipient(0, Qt::LeftButton);
    pressRecipient(1, Qt::LeftButton, Qt::ControlModifier);
    pressRecipient(2, Qt::LeftButton, Qt::ControlModifier);
    prompter.expectMessage(u"Wollen Sie Ihre Nachricht: \n\r\r-->Kaffee?\n\r\r...jetzt an folgende Person(en) senden?\n\r"
                           u"\n\r1. MEIER HANS [AB12345]\n\r2. SCHULZ ANNA [CD67890]\n\r3. KRAUSE OTTO [EF24680]"_s,
        Question, QString(), kit::BoxButton::Yes);
    form.Command1->click();
    EXPECT_EQ(texts(form.List2), QStringList{u"Kaffee?"_s});
    // One program start per recipient, with "send" and the account as the first two arguments.
    ASSERT_EQ(starter.starts.size(), 3u);
    EXPECT_EQ(starter.starts[2].arguments.mid(0, 2), (QStringList{u"send"_s, u"EF24680"_s}));

    // A start failure shows its description after the confirmed question.
    starter.failure = kit::AppError{53, u"File not found"_s};
    prompter.expectMessage(sendQuestion(u"Kaffee?"_s, {u"MEIER HANS [AB12345]"_s, u"SCHULZ ANNA [CD67890]"_s,
                                                       u"KRAUSE OTTO [EF24680]"_s}),
                           Question, QString(), kit::BoxButton::Yes);
    prompter.expectMessage(u"File not found"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    form.Command1->click();
}

TEST_F(Form1Test, HistoryPickFillsOrExtendsTheText)
{
    loaded();
    // The first pick fills the empty text; the second is appended on a new line.
    form.List2->addItems({u"Erste"_s, u"Zweite"_s});
    form.List2->setCurrentRow(0);
    form.List2_Click();
    EXPECT_EQ(form.Text1->toPlainText(), u"Erste"_s);
    form.List2->setCurrentRow(1);
    form.List2_Click();
    EXPECT_EQ(form.Text1->toPlainText(), u"Erste\nZweite"_s);
}

TEST_F(Form1Test, BlankBeforeSlashWarnsWhenTheSlashIsTyped)
{
    loaded();
    form.Text1->setFocus();
    // Typing "net " raises nothing; the check looks at the text only when the slash arrives.
    QTest::keyClicks(form.Text1, u"net "_s);
    EXPECT_TRUE(prompter.shown().empty());
    prompter.expectMessage(u"Vor dem  / - Zeichen darf kein space stehen"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    QTest::keyClicks(form.Text1, u"/"_s);
}

TEST_F(Form1Test, QuickTextButtonsFillAndTakeTheText)
{
    loaded();
    // A left click puts the button's stored text into the message.
    form.Command2[2]->click();
    EXPECT_EQ(form.Text1->toPlainText(), u"Mittagessen?"_s);

    form.Text1->setPlainText(u"Heute früher Schluss, bis morgen"_s);
    prompter.expectInput(u"Auf welchen Button (1-4) soll der Text aus dem Eingabefeld gelegt werden?"_s, u"Freie Text Zuordnung!"_s,
        u"1"_s, u"1"_s);
    // A right click in the message asks for a button number, here 1, and gives the message to that
    // button: its caption takes the first 10 characters and its tooltip the whole text.
    press(form.Text1->viewport(), Qt::RightButton);
    EXPECT_EQ(form.Command2[0]->text(), u"Heute früh"_s);
    EXPECT_EQ(form.Command2[0]->toolTip(), u"Button 1: Heute früher Schluss, bis morgen"_s);
}

TEST_F(Form1Test, RightButtonDialsTheSelectionWithoutChangingIt)
{
    loaded();
    pressRecipient(0, Qt::LeftButton);
    pressRecipient(1, Qt::LeftButton, Qt::ControlModifier);
    const int ask = kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2;
    prompter.expectMessage(u"Wollen Sie MEIER HANSNameAB12345 anrufen?"_s, ask, QString(), kit::BoxButton::No);
    prompter.expectMessage(u"Wollen Sie SCHULZ ANNANameCD67890 anrufen?"_s, ask, QString(), kit::BoxButton::Yes);
    // The right button on row 2 dials the rows already selected, 0 and 1, asking for each; No
    // skips MEIER HANS, and the selection stays as it was.
    pressRecipient(2, Qt::RightButton);
    EXPECT_EQ(form.List1->selectedItems().size(), 2);
    ASSERT_EQ(opener.opened.size(), 1u);
    // The phone number travels percent-encoded in the URL query: + as %2B and blanks as %20.
    EXPECT_EQ(opener.opened[0].query(QUrl::FullyEncoded), u"Telefon=%2B49%2089%20382-0815"_s);

    // CTI_Reg opens its own registration URL.
    form.CTI_Reg->click();
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[1].query(), u"func=CTIRegistration"_s);
}

TEST_F(Form1Test, AddressBookReadsAndWritesTheSameFile)
{
    std::filesystem::create_directories(drive / "shared");
    writeFile(drive / "shared" / "address.dat", "[WEBER KARL]\r\nAccount=KW1\r\nTelefon=55555\r\n");
    // AdrPath moves the address book to C:\SHARED, which lies under the fixture's drive as
    // "shared".
    writeFile(programFolder / "messenger.ini", "[path]\r\nAdrPath=C:\\SHARED\r\n");
    // The shared book lacks the own account, so loading asks; No keeps the book closed.
    prompter.expectMessage(ownEntryQuestion, Question, QString(), kit::BoxButton::No);
    loaded();

    whenAddressBookOpens([this](frm_address_administration& book) {
        // The book shows the path of the file it actually uses.
        EXPECT_EQ(book.Label4->text(), u"C:\\SHARED\\address.dat"_s);
        book.Text1[0]->setText(u"Lange Eva"_s);
        book.Text1[1]->setText(u"gh13579"_s);
        book.Text1[2]->setText(u"0815"_s);
        // A successful save clears the input fields.
        book.Command5->click();
        EXPECT_EQ(texts(book.List1), (QStringList{u"WEBER KARL"_s, u"LANGE EVA"_s}));
        EXPECT_TRUE(book.Text1[0]->text().isEmpty());

        book.List1->setCurrentRow(0);
        // Picking an entry fills the fields with its stored values.
        book.List1_Click();
        EXPECT_EQ(book.Text1[1]->text(), u"KW1"_s);
        EXPECT_EQ(book.Text1[2]->text(), u"55555"_s);
        prompter.expectMessage(u"Wollen Sie wirklich WEBER KARL löschen?"_s,
            kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2, QString(), kit::BoxButton::Yes);
        // Yes deletes and clears the fields.
        book.Command2->click();
        EXPECT_EQ(texts(book.List1), QStringList{u"LANGE EVA"_s});
        EXPECT_TRUE(book.Text1[2]->text().isEmpty());

        book.Text1[0]->setText(u"Neu"_s);
        prompter.expectMessage(u"Es muß bei -> Account <- ein Wert eingegeben werden!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Question,
            QString(), kit::BoxButton::Ok);
        // A missing account refuses the save and shows the box; Command3 then clears the fields.
        book.Command5->click();
        book.Command3->click();
        EXPECT_TRUE(book.Text1[0]->text().isEmpty());
        // Closed without Exit, the start-up runs again all the same.
        prompter.expectMessage(ownEntryQuestion, Question, QString(), kit::BoxButton::No);
        // A close without Exit also runs start-up again, so the own-entry question appears once
        // more.
        book.close();
    });
    form.Command4->click();
    EXPECT_EQ(form.addressWindow(), nullptr);
    EXPECT_EQ(texts(form.List1), QStringList{u"LANGE EVA"_s});
    // Only LANGE EVA is left in the shared file, written with CRLF line ends.
    EXPECT_EQ(content(drive / "shared" / "address.dat"), "[LANGE EVA]\r\nAccount=GH13579\r\nTelefon=0815\r\n");
    // The program folder's copy must not have received the new entry.
    EXPECT_FALSE(std::filesystem::exists(programFolder / "address.dat") && content(programFolder / "address.dat").find("LANGE") != std::string::npos);
}

TEST_F(Form1Test, EnterSendsFromTheMainWindowAndKeepsTheAddressBookOpen)
{
    loaded();
    form.Text1->setPlainText(u"Kaffee?"_s);
    pressRecipient(1, Qt::LeftButton);
    prompter.expectMessage(u"Wollen Sie Ihre Nachricht: \n\r\r-->Kaffee?\n\r\r...jetzt an folgende Person(en) senden?\n\r"
                           u"\n\r1. SCHULZ ANNA [CD67890]"_s,
        Question, QString(), kit::BoxButton::No);
    // Return in the recipient list starts a send; answered No, it sends nothing.
    QTest::keyClick(form.List1, Qt::Key_Return);
    EXPECT_EQ(prompter.pending(), 0u);
    // In the message Enter starts a new line.
    form.Text1->moveCursor(QTextCursor::End);
    QTest::keyClick(form.Text1, Qt::Key_Return);
    EXPECT_EQ(form.Text1->toPlainText(), u"Kaffee?\n"_s);

    whenAddressBookOpens([](frm_address_administration& book) {
        QTest::keyClicks(book.Text1[0], u"Lange Eva"_s);
        // In the book neither Return nor keypad Enter saves or closes, so the typed name is still
        // there.
        QTest::keyClick(book.Text1[0], Qt::Key_Return);
        QTest::keyClick(book.Text1[1], Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(book.isVisible());
        EXPECT_EQ(book.Text1[0]->text(), u"Lange Eva"_s);
        book.close();
    });
    form.Command4->click();
}

TEST_F(Form1Test, DeleteAnsweredNoStillRefreshesTheList)
{
    loaded();
    whenAddressBookOpens([this](frm_address_administration& book) {
        book.List1->setCurrentRow(1);
        // The file changes behind the open book before the delete is answered.
        writeFile(programFolder / "address.dat", "[MEIER HANS]\r\nAccount=AB12345\r\n[NEU]\r\nAccount=N1\r\n");
        prompter.expectMessage(u"Wollen Sie wirklich SCHULZ ANNA löschen?"_s,
            kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2, QString(), kit::BoxButton::No);
        // Even when the answer is No, the list is read again from the file.
        book.Command2->click();
        EXPECT_EQ(texts(book.List1), (QStringList{u"MEIER HANS"_s, u"NEU"_s}));
        book.Command1->click();
    });
    form.Command4->click();
    // Leaving the book reloads the main window's recipients from the same file.
    EXPECT_EQ(texts(form.List1), (QStringList{u"MEIER HANS"_s, u"NEU"_s}));
}

TEST_F(Form1Test, ClosingTheAddressBookAnyWayReloadsTheRecipients)
{
    // The three ways the book can close: Exit, Escape and a plain close.
    const std::function<void(frm_address_administration&)> closings[] = {
        [](frm_address_administration& book) { book.Command1->click(); },
        [](frm_address_administration& book) { QTest::keyClick(&book, Qt::Key_Escape); },
        [](frm_address_administration& book) { book.close(); },
    };
    loaded();
    int added = 0;
    for (const auto& close : closings) {
        SCOPED_TRACE(added);
        const QString name = u"Neu "_s + QString::number(++added);
        // Capturing by reference is enough because the click below returns only after the modal
        // book has closed and the step has run.
        whenAddressBookOpens([&name, &close](frm_address_administration& book) {
            book.Text1[0]->setText(name);
            book.Text1[1]->setText(u"x"_s);
            book.Text1[2]->setText(u"12345"_s);
            book.Command5->click();
            close(book);
        });
        form.Command4->click();
        EXPECT_EQ(form.addressWindow(), nullptr);
        // Each way of closing reloads the recipients, so the saved name shows last in upper case.
        EXPECT_EQ(texts(form.List1).last(), name.toUpper());
    }
}

// A message of the longest length, "0123456789" over and over.
QString fullMessage()
{
    // 78 repeats of ten characters make exactly 780.
    return u"0123456789"_s.repeated(78);
}

// Pastes the text with the keyboard.
std::function<void(QPlainTextEdit*)> paste(const QString& text)
{
    // Going through the clipboard and Ctrl+V runs the edit's own paste path.
    return [text](QPlainTextEdit* edit) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
}

// Puts the text into the message without its text check and selects from
// anchor to caret.
void startWith(QPlainTextEdit& edit, const QString& text, int anchor, int caret)
{
    {
        // The blocker keeps the window from seeing this change and running its text check; it ends
        // with the inner block.
        const QSignalBlocker setUp(&edit);
        edit.setPlainText(text);
    }
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor);
    // Setting the caret with KeepAnchor selects from anchor to caret; an anchor above the caret
    // gives a backwards selection.
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

TEST_F(Form1Test, AFullMessageRefusesWhatDoesNotFitAndTheCaretStays)
{
    const auto type = [](const QString& text) { return [text](QPlainTextEdit* edit) { QTest::keyClicks(edit, text); }; };
    struct Case {
        const char* name;
        QString start;
        int caret;
        std::function<void(QPlainTextEdit*)> input;
        QString expected;
        int expectedCaret;
    };
    const QString full = fullMessage();
    // 778 characters leave two free places.
    const QString twoShort = full.left(778);
    // Fills the message to 780 with a blank before a slash at its end.
    const QString slashed = twoShort + u" /"_s;
    // 775 plus "END" is 778, so two places are free and the end stays recognisable.
    const QString endMarked = full.left(775) + u"END"_s;
    // 6 plus 769 plus 3 is 778, with a first short block before the long line.
    const QString lines = u"Hallo\n"_s + full.left(769) + u"END"_s;
    // One character made of two UTF-16 units.
    const QString grinning = QString::fromUcs4(U"\U0001F600");
    const Case cases[] = {
        {"typed in the middle", full, 100, type(u"x"_s), full, 100},
        {"typed at the start", full, 0, type(u"x"_s), full, 0},
        {"typed at the end", full, 780, type(u"x"_s), full, 780},
        {"new line in the middle", full, 100, [](QPlainTextEdit* edit) { QTest::keyClick(edit, Qt::Key_Return); }, full, 100},
        // No text check for what was refused: its box would show.
        {"typed where a blank and a slash are", slashed, 100, type(u"x"_s), slashed, 100},
        {"pasted in the middle", full, 100, paste(u"abc"_s), full, 100},
        // The document reports a change at its first position as its whole first block.
        {"pasted at the start", full, 0, paste(u"abc"_s), full, 0},
        {"pasted at the start, partly fitting", endMarked, 0, paste(u"12345"_s), u"12"_s + endMarked, 2},
        {"pasted at the start of lines, partly fitting", lines, 0, paste(u"12345"_s), u"12"_s + lines, 2},
        // A character of two UTF-16 units does not fit into one free place, nor half of it.
        {"pasted into the last place, two units", full.left(779), 779, paste(grinning), full.left(779), 779},
        {"pasted in the middle, two units", full.left(779), 100, paste(grinning), full.left(779), 100},
        {"pasted, the last of two units", twoShort, 778, paste(u"a"_s + grinning), twoShort + u"a"_s, 779},
        {"pasted, partly fitting", twoShort, 100, paste(u"abc"_s), twoShort.left(100) + u"ab"_s + twoShort.mid(100), 102},
    };
    loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Same anchor and caret, so nothing is selected.
        startWith(*form.Text1, c.start, c.caret, c.caret);
        c.input(form.Text1);
        EXPECT_EQ(form.Text1->toPlainText(), c.expected);
        EXPECT_EQ(form.Text1->textCursor().position(), c.expectedCaret);
    }
    // Undo takes back the last paste and its refusal in one step.
    form.Text1->undo();
    // The last case pasted "abc" into twoShort and kept "ab"; one undo step restores twoShort.
    EXPECT_EQ(form.Text1->toPlainText(), twoShort);

    // A history pick that would overfill the message keeps its first 780 characters.
    form.Text1->setPlainText(u"Erste"_s);
    form.List2->addItem(full);
    form.List2->setCurrentRow(0);
    form.List2_Click();
    // "Erste\n" is 6 characters, so the pick keeps only the first 774 of the full message.
    EXPECT_EQ(form.Text1->toPlainText(), (u"Erste\n"_s + full).left(780));
}

// Of a paste over a selection, the characters that fit take the selection's
// place from the paste's start, also where the paste ends as the selected
// text does or the text after it begins.
TEST_F(Form1Test, APasteOverASelectionKeepsTheCharactersThatFitFromItsStart)
{
    struct Case {
        const char* name;
        QString start;
        int anchor;
        int caret;
        QString pasted;
        QString expected;
        int expectedCaret;
    };
    const QString full = fullMessage();
    const QString twoShort = full.left(778);
    // Full message with the two characters at 100 and 101 replaced by "BB".
    const QString selectedBB = full.left(100) + u"BB"_s + full.mid(102);
    // With a full message a two-character selection leaves room for two pasted characters, as in
    // "xy"; with twoShort there is room for four, as in "abcd", and the caret ends after what was
    // kept.
    const Case cases[] = {
        {"ending as the selection, full", selectedBB, 100, 102, u"xyzBB"_s, full.left(100) + u"xy"_s + full.mid(102), 102},
        {"ending in the selection's last character, full", selectedBB, 100, 102, u"xyzwB"_s,
         full.left(100) + u"xy"_s + full.mid(102), 102},
        {"selected backwards", selectedBB, 102, 100, u"xyzBB"_s, full.left(100) + u"xy"_s + full.mid(102), 102},
        {"in the middle, fitting", full, 100, 103, u"abc"_s, full.left(100) + u"abc"_s + full.mid(103), 103},
        {"in the middle, partly fitting", twoShort, 100, 102, u"abcdef"_s, twoShort.left(100) + u"abcd"_s + twoShort.mid(102), 104},
        {"ending as the text after it begins", twoShort, 100, 102, u"ab2345"_s,
         twoShort.left(100) + u"ab23"_s + twoShort.mid(102), 104},
        {"at the start, ending as the selection", full, 0, 2, u"xyz01"_s, u"xy"_s + full.mid(2), 2},
        {"at the end, ending as the selection", full, 778, 780, u"xyz89"_s, full.left(778) + u"xy"_s, 780},
        {"at the end without a selection", twoShort, 778, 778, u"xyz"_s, twoShort + u"xy"_s, 780},
    };
    loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(*form.Text1, c.start, c.anchor, c.caret);
        // paste() builds the action and the second call runs it on the message.
        paste(c.pasted)(form.Text1);
        EXPECT_EQ(form.Text1->toPlainText(), c.expected);
        EXPECT_EQ(form.Text1->textCursor().position(), c.expectedCaret);
    }
}

}
}
