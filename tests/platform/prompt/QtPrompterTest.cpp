/*
 * Runs kit::QtPrompter against real Qt dialogs: each test first tells whenModal what to do with
 * the next modal QMessageBox or QInputDialog, then calls message or input, which block until that
 * code has read the dialog and closed it. The checks cover how a style number picks buttons, icon
 * and default, how line breaks and long texts are laid out, what input returns, how an open box
 * counts as a running command, and how an ended kit::ModalSession answers boxes with their
 * defaults.
 */
#include "platform/prompt/QtPrompter.h"

#include "platform/command/ModalSession.h"
#include "platform/command/RunningCommand.h"
#include "tests/support/ModalWindow.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using kit::test::whenModal;

// One row of the style table: style is passed to message; buttons, icon and defaultButton are what
// the box must show; press is the button the test clicks; code is what message must then return.
struct StyleCase {
    int style;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton press;
    int code;
};

class QtPrompterStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(QtPrompterStyle, ShowsButtonsIconAndDefaultOfTheStyle)
{
    const StyleCase& c = GetParam();
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    whenModal<QMessageBox>([&](QMessageBox& box) {
        // Read while the box is open; clicking c.press afterwards closes it and unblocks message.
        for (QAbstractButton* b : box.buttons())
            buttons.push_back(box.standardButton(b));
        icon = box.icon();
        defaultButton = box.standardButton(box.defaultButton());
        box.button(c.press)->click();
    });

    kit::QtPrompter prompter;
    EXPECT_EQ(prompter.message(u"Text"_s, c.style, u"Titel"_s), c.code);

    // Both lists are sorted so the check ignores the order in which the box lays out its buttons.
    std::sort(buttons.begin(), buttons.end());
    std::vector<QMessageBox::StandardButton> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(defaultButton, c.defaultButton);
}

using QMB = QMessageBox;
// Traced through the table, 2 + 48 + 512 must show Abort, Retry and Ignore with a warning icon and
// Ignore as default, and pressing Retry returns 4; 2 alone shows the same buttons with no icon and
// Abort as default.
INSTANTIATE_TEST_SUITE_P(Styles, QtPrompterStyle,
    testing::Values(StyleCase{0, {QMB::Ok}, QMB::NoIcon, QMB::Ok, QMB::Ok, 1},
        StyleCase{16, {QMB::Ok}, QMB::Critical, QMB::Ok, QMB::Ok, 1},
        StyleCase{1 + 32, {QMB::Ok, QMB::Cancel}, QMB::Question, QMB::Ok, QMB::Cancel, 2},
        StyleCase{2 + 48 + 512, {QMB::Abort, QMB::Retry, QMB::Ignore}, QMB::Warning, QMB::Ignore, QMB::Retry, 4},
        StyleCase{2, {QMB::Abort, QMB::Retry, QMB::Ignore}, QMB::NoIcon, QMB::Abort, QMB::Abort, 3},
        StyleCase{3 + 64 + 256, {QMB::Yes, QMB::No, QMB::Cancel}, QMB::Information, QMB::No, QMB::Yes, 6},
        StyleCase{4 + 32 + 256, {QMB::Yes, QMB::No}, QMB::Question, QMB::No, QMB::No, 7},
        StyleCase{5 + 16, {QMB::Retry, QMB::Cancel}, QMB::Critical, QMB::Retry, QMB::Retry, 4},
        StyleCase{2 + 16, {QMB::Abort, QMB::Retry, QMB::Ignore}, QMB::Critical, QMB::Abort, QMB::Ignore, 5}));

TEST(QtPrompter, ShowsLineBreaksAsDisplayLinesAndTheProgramTitleWhenNoneIsGiven)
{
    QCoreApplication::setApplicationName(u"Quilmar"_s);
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    whenModal<QMessageBox>([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        format = box.textFormat();
        box.button(QMessageBox::Ok)->click();
    });

    kit::QtPrompter prompter;
    // Each of \n\r, \r\n, a lone \r and a lone \n counts as one break, so the trailing \n\n\r\r
    // becomes three newlines; plain text format keeps the bold tags literal, and the empty title
    // is replaced by the application name.
    prompter.message(u"<b>Eins</b>\n\rTwo\r\nDrei\rVier\nFünf\n\n\r\r"_s, kit::BoxStyle::OkOnly, {});

    EXPECT_EQ(text, u"<b>Eins</b>\nTwo\nDrei\nVier\nFünf\n\n\n"_s);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(title, u"Quilmar"_s);
}

TEST(QtPrompter, LongTextsWrapAtBlanksAndALongWordWhereTheLineIsFull)
{
    // 780 digits and no blank, so the only way to fit the text is to cut the word.
    const QString digits = u"0123456789"_s.repeated(78);
    struct Case {
        const char* name;
        QString text;
        // Lines joined again: with blanks for texts that break at blanks,
        // without for a word broken where the line was full.
        QString joinedWith;
    };
    // A blank joinedWith means each break replaced one blank; an empty one means the word was cut
    // with nothing dropped.
    const Case cases[] = {
        {"hyphens and a folder",
            u"Die Datei C:\\CORVANE\\BIN\\VADDAPPL.EXE konnte nicht gefunden werden "
            u"Dadurch kann es vorkommen, dass nicht alle verfügbaren CAN-Interface-Channels genutzt werden können."_s,
            u" "_s},
        {"spaced-out word", u"Der Server 'cti.example' ist nicht erreichbar. Einer Telefonverbindung via CTI ist  n i c h t  möglich. "_s.repeated(3)
                                .trimmed(),
            u" "_s},
        {"no blanks", u"-->"_s + digits, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        bool labelWraps = true;
        int labelWidth = 0;
        int boxWidth = 0;
        int screenWidth = 0;
        QFontMetrics metrics(QApplication::font());
        whenModal<QMessageBox>([&](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
            lines = box.text().split(u'\n');
            labelWraps = label->wordWrap();
            labelWidth = label->contentsRect().width();
            // Lines are measured with the label's own font metrics, since the label may not use
            // the application font.
            metrics = label->fontMetrics();
            boxWidth = box.frameGeometry().width();
            screenWidth = box.screen()->availableGeometry().width();
            box.button(QMessageBox::Ok)->click();
        });
        kit::QtPrompter prompter;
        prompter.message(c.text, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, {});

        EXPECT_GT(lines.size(), 1);
        // Rejoining must give back the text exactly, so breaking neither loses nor adds a
        // character.
        EXPECT_EQ(lines.join(c.joinedWith).toStdString(), c.text.toStdString());
        EXPECT_FALSE(labelWraps) << "the box breaks no line of its own";
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), labelWidth) << line.toStdString();
        EXPECT_LE(boxWidth, screenWidth);
    }
}

TEST(QtPrompter, InputReturnsTheTypedTextOrEmptyOnCancel)
{
    QString label;
    QString shownDefault;
    whenModal<QInputDialog>([&](QInputDialog& dialog) {
        label = dialog.labelText();
        shownDefault = dialog.textValue();
        dialog.setTextValue(u"7"_s);
        dialog.accept();
    });
    kit::QtPrompter prompter;
    // The label gets the same line-break handling as message, and the default fills the field.
    EXPECT_EQ(prompter.input(u"Wie viele?\n\rHow many?"_s, u"Anzahl"_s, u"0"_s), u"7"_s);
    EXPECT_EQ(label, u"Wie viele?\nHow many?"_s);
    EXPECT_EQ(shownDefault, u"0"_s);

    whenModal<QInputDialog>([](QInputDialog& dialog) {
        dialog.setTextValue(u"7"_s);
        dialog.reject();
    });
    EXPECT_EQ(prompter.input(u"Wie viele?"_s, u"Anzahl"_s, u"0"_s), QString());
}

TEST(QtPrompter, ABoxCountsAsARunningCommandWhileItIsOpen)
{
    int whileOpen = 0;
    whenModal<QMessageBox>([&](QMessageBox& box) {
        // Read while the box blocks message: the box counts as one running command, and the count
        // returns to 0 once it closes.
        whileOpen = kit::RunningCommand::count();
        box.button(QMessageBox::Ok)->click();
    });
    kit::QtPrompter prompter;
    prompter.message(u"Text"_s, kit::BoxStyle::OkOnly, {});
    EXPECT_EQ(whileOpen, 1);
    EXPECT_EQ(kit::RunningCommand::count(), 0);

    whenModal<QInputDialog>([&](QInputDialog& dialog) {
        whileOpen = kit::RunningCommand::count();
        dialog.reject();
    });
    prompter.input(u"Wie viele?"_s, {}, {});
    EXPECT_EQ(whileOpen, 1);
    EXPECT_EQ(kit::RunningCommand::count(), 0);
}

TEST(QtPrompter, AnEndedSessionAnswersEachOpenBoxWithItsDefaultAndLaterBoxesAtOnce)
{
    struct Case {
        int style;
        int answer;
    };
    const Case cases[] = {{kit::BoxStyle::OkOnly, kit::BoxButton::Ok},
                          {kit::BoxStyle::OkCancel, kit::BoxButton::Ok},
                          {kit::BoxStyle::OkCancel + kit::BoxStyle::DefaultButton2, kit::BoxButton::Cancel},
                          {kit::BoxStyle::AbortRetryIgnore + kit::BoxStyle::DefaultButton3, kit::BoxButton::Ignore},
                          {kit::BoxStyle::YesNoCancel + kit::BoxStyle::DefaultButton2, kit::BoxButton::No},
                          {kit::BoxStyle::YesNo + kit::BoxStyle::Question, kit::BoxButton::Yes},
                          {kit::BoxStyle::YesNo + kit::BoxStyle::DefaultButton3, kit::BoxButton::Yes},
                          {kit::BoxStyle::RetryCancel + kit::BoxStyle::DefaultButton2, kit::BoxButton::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        kit::ModalSession session;
        kit::QtPrompter prompter;
        // A box opened inside another, then both closed from inside the inner one.
        int inner = 0;
        // Ending the session inside the inner box closes both, each with its style's default; per
        // the table, a third default on a two-button Yes/No box gives Yes.
        whenModal<QMessageBox>([&](QMessageBox&) {
            whenModal<QMessageBox>([&](QMessageBox&) { session.end(); });
            inner = prompter.message(u"Innen"_s, c.style, {});
        });
        EXPECT_EQ(prompter.message(u"Außen"_s, c.style, {}), c.answer);
        EXPECT_EQ(inner, c.answer);

        QTimer watch;
        bool shown = false;
        // With a 0 ms interval the timer fires on each pass of an event loop, so any box that does
        // open is noted and closed instead of blocking the test.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = true;
                box->close();
            }
        });
        watch.start(0);
        // After end both calls return at once: message with the style's default answer, input with
        // an empty string.
        EXPECT_EQ(prompter.message(u"Später"_s, c.style, {}), c.answer);
        EXPECT_EQ(prompter.input(u"Später"_s, {}, u"0"_s), QString());
        EXPECT_FALSE(shown) << "a box after the session's end is never shown";
    }
}

TEST(QtPrompter, AnEndedSessionClosesAnOpenInputBoxAsCancel)
{
    kit::ModalSession session;
    kit::QtPrompter prompter;
    // The typed 7 is dropped because ending the session closes the input dialog as a cancel.
    whenModal<QInputDialog>([&](QInputDialog& dialog) {
        dialog.setTextValue(u"7"_s);
        session.end();
    });
    EXPECT_EQ(prompter.input(u"Wie viele?"_s, {}, u"0"_s), QString());
}

TEST(QtPrompter, EscapeOnAYesNoBoxAnswersNo)
{
    whenModal<QMessageBox>([](QMessageBox& box) {
        // Escape goes straight to the box; a Yes/No box has no Cancel button, yet message returns
        // No.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    });
    kit::QtPrompter prompter;
    EXPECT_EQ(prompter.message(u"Weiter?"_s, kit::BoxStyle::YesNo, {}), kit::BoxButton::No);
}

}
