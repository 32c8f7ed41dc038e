/*
 * Drives the checksum window through its widgets, with a scripted prompter standing in for message
 * boxes. Each button press runs the calculation for one kind and writes the key back into the
 * input box and the character into the result label. Every box the window raises must first be
 * announced with expectMessage, in order.
 */
#include "tools/calculator/frmchecksum.h"

#include "tests/support/ScriptedPrompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// Every failure box in these tests uses this style.
constexpr int exclamation = kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation;

TEST(frmchecksum, HasItsCaptionButtonsAndTips)
{
    kit::test::ScriptedPrompter prompter;
    frmchecksum window(prompter);
    EXPECT_EQ(window.windowTitle(), u"Berechnung Checksumme"_s);
    EXPECT_EQ(window.Cmd_FGNR->text(), u"FG-Nr"_s);
    EXPECT_EQ(window.Cmd_FGNR->toolTip(), u"Fahrgestellnummer"_s);
    EXPECT_EQ(window.Cmd_GM->text(), u"GM"_s);
    EXPECT_EQ(window.Cmd_GM->toolTip(), u"GM-Schlüssel"_s);
    EXPECT_EQ(window.Cmd_SA->toolTip(), u"SA-Schlüssel"_s);
    EXPECT_EQ(window.Cmd_VN->toolTip(), u"VN-Schlüssel"_s);
    EXPECT_EQ(window.Cmd_Leer->toolTip(), u"Eingabe löschen"_s);
    EXPECT_EQ(window.Cmd_Ende->toolTip(), u"Beenden"_s);
}

// Typing and pressing the kind's button shows the key as read and the check
// character; a failure shows its box and leaves the result empty; the next
// correct input computes again.
TEST(frmchecksum, ButtonsCalculateShowAndClear)
{
    kit::test::ScriptedPrompter prompter;
    frmchecksum window(prompter);
    window.show();

    // Typed lower case; the VN button upper-cases the text and pads it to ten characters.
    QTest::keyClicks(window.Txt_Eingabefeld, u"abc"_s);
    QTest::mouseClick(window.Cmd_VN, Qt::LeftButton);
    EXPECT_EQ(window.Txt_Eingabefeld->text(), u"0000000ABC"_s);
    EXPECT_EQ(window.Lbl_Ergebnisfeld->text(), u"M"_s);

    // G is not allowed in a GM key, so the box shows a failure and the M from before must not stay
    // in the label.
    window.Txt_Eingabefeld->setText(u"0000000G"_s);
    prompter.expectMessage(u"Unzulässiges Zeichen"_s, exclamation, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Cmd_GM, Qt::LeftButton);
    EXPECT_TRUE(window.Lbl_Ergebnisfeld->text().isEmpty());

    prompter.expectMessage(u"Länge FG-Nummer fehlerhaft"_s, exclamation, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Cmd_FGNR, Qt::LeftButton);
    // A vehicle number is not padded, so the text the FG-Nr button fails on comes back unchanged.
    EXPECT_EQ(window.Txt_Eingabefeld->text(), u"0000000G"_s);

    // After two failures a correct GM key still computes, so a failure leaves no state behind.
    window.Txt_Eingabefeld->setText(u"0"_s);
    QTest::mouseClick(window.Cmd_GM, Qt::LeftButton);
    EXPECT_EQ(window.Lbl_Ergebnisfeld->text(), u"1"_s);

    QTest::mouseClick(window.Cmd_Leer, Qt::LeftButton);
    EXPECT_TRUE(window.Txt_Eingabefeld->text().isEmpty());
    EXPECT_TRUE(window.Lbl_Ergebnisfeld->text().isEmpty());

    // Enter in the input box presses no button.
    window.Txt_Eingabefeld->setText(u"0"_s);
    // Return must not act as a default button: no result appears and the window stays open.
    QTest::keyClick(window.Txt_Eingabefeld, Qt::Key_Return);
    EXPECT_TRUE(window.Lbl_Ergebnisfeld->text().isEmpty());
    EXPECT_TRUE(window.isVisible());

    // Only the Ende button closes the window.
    QTest::mouseClick(window.Cmd_Ende, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

}
}
