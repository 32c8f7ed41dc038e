/*
 * Tests QuickTexts, which reads four button texts from messenger.ini and uses the prompter to ask
 * which button a new text goes on. Each test queues the prompts it expects, with their answers, on
 * the fixture's prompter. It then calls assign and checks the returned index, which is zero-based
 * or -1 when nothing is stored. Finally it checks the text read back or the file's unchanged
 * bytes.
 */
#include "messenger/IniSections.h"
#include "messenger/QuickTexts.h"
#include "tests/messenger/MunvaleFixture.h"

using namespace Qt::StringLiterals;

namespace munvale::test {
namespace {

const QString prompt = u"Auf welchen Button (1-4) soll der Text aus dem Eingabefeld gelegt werden?"_s;
const QString title = u"Freie Text Zuordnung!"_s;
const QString range = u"Bitte geben Sie einen Wert zwischen 1 und 4 ein."_s;

class QuickTextsTest : public MunvaleFixture {
protected:
    QuickTexts quickTexts{ini, prompter, u"C:\\MUNVALE\\messenger.ini"_s};
};

TEST_F(QuickTextsTest, ButtonShowsTenCharactersAndTheTooltipAll)
{
    const QString text = quickTexts.text(3);
    EXPECT_EQ(text, u"Besprechung in 5 Minuten im großen Raum"_s);
    // caption keeps the first ten characters; tooltip numbers buttons from one, so index 3 is
    // Button 4.
    EXPECT_EQ(QuickTexts::caption(text), u"Besprechun"_s);
    EXPECT_EQ(QuickTexts::tooltip(3, text), u"Button 4: Besprechung in 5 Minuten im großen Raum"_s);
}

TEST_F(QuickTextsTest, AnswerPicksTheButton)
{
    // expectInput takes the prompt, the title, the suggested answer 1 and the answer given; answer
    // 4 gives index 3.
    prompter.expectInput(prompt, title, u"1"_s, u"4"_s);
    EXPECT_EQ(quickTexts.assign(u"Neuer Text"_s), 3);
    EXPECT_EQ(quickTexts.text(3), u"Neuer Text"_s);
}

TEST_F(QuickTextsTest, AnswerOutOfRangeAsksAgainUntilCancel)
{
    // 0 and 5 lie outside 1 to 4, 2.5 is not whole and zwei is no number; each shows the range
    // message, and Ok asks again.
    prompter.expectInput(prompt, title, u"1"_s, u"0"_s);
    prompter.expectMessage(range, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Ok);
    prompter.expectInput(prompt, title, u"1"_s, u"5"_s);
    prompter.expectMessage(range, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Ok);
    prompter.expectInput(prompt, title, u"1"_s, u"2.5"_s);
    prompter.expectMessage(range, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Ok);
    prompter.expectInput(prompt, title, u"1"_s, u"zwei"_s);
    prompter.expectMessage(range, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Ok);
    // Blanks around the number are ignored, so " 2 " picks index 1.
    prompter.expectInput(prompt, title, u"1"_s, u" 2 "_s);
    EXPECT_EQ(quickTexts.assign(u"Zweiter"_s), 1);
    EXPECT_EQ(quickTexts.text(1), u"Zweiter"_s);

    prompter.expectInput(prompt, title, u"1"_s, u"9"_s);
    // Cancel on the range message ends the asking and assign returns -1.
    prompter.expectMessage(range, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Cancel);
    EXPECT_EQ(quickTexts.assign(u"Nie"_s), -1);
}

TEST_F(QuickTextsTest, CancelOrEmptyTextChangesNothing)
{
    const std::string before = content(programFolder / "messenger.ini");
    // An empty answer counts as cancel: -1 and no write.
    prompter.expectInput(prompt, title, u"1"_s, QString());
    EXPECT_EQ(quickTexts.assign(u"Neuer Text"_s), -1);
    prompter.expectInput(prompt, title, u"1"_s, u"1"_s);
    // An empty text still gets the button's index back, yet the file stays byte for byte the same.
    EXPECT_EQ(quickTexts.assign(QString()), 0);
    EXPECT_EQ(content(programFolder / "messenger.ini"), before);
}

TEST_F(QuickTextsTest, CharactersTheFileCannotHoldAreRefusedByName)
{
    const std::string before = content(programFolder / "messenger.ini");
    // The refused characters are listed once each, in the order they first appear, with their code
    // points, and no button question is asked. The umlaut and the euro sign in the next text are
    // stored and read back.
    prompter.expectMessage(u"Diese Zeichen können nicht gespeichert werden: ✓ (U+2713), 😀 (U+1F600)"_s,
        kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
    EXPECT_EQ(quickTexts.assign(u"Erledigt ✓ 😀 ✓"_s), -1);
    EXPECT_EQ(content(programFolder / "messenger.ini"), before);

    prompter.expectInput(prompt, title, u"1"_s, u"1"_s);
    EXPECT_EQ(quickTexts.assign(u"Grüße, 5 €"_s), 0);
    EXPECT_EQ(quickTexts.text(0), u"Grüße, 5 €"_s);
}

TEST_F(QuickTextsTest, TextWithLineBreaksIsStoredOnOneLine)
{
    prompter.expectInput(prompt, title, u"1"_s, u"1"_s);
    // Every line break, whether LF, CR LF, LF CR or a lone CR, becomes one blank, so [CTI] lands
    // inside the value and opens no new section.
    EXPECT_EQ(quickTexts.assign(u"Erste Zeile\nzweite\r\ndritte\n\r[CTI]\rvierte"_s), 0);
    EXPECT_EQ(quickTexts.text(0), u"Erste Zeile zweite dritte [CTI] vierte"_s);
    // The section list and the other entries, another button's text and the CTI server, stay as
    // they were.
    EXPECT_EQ(SectionNames(paths, u"C:\\MUNVALE\\messenger.ini"_s), (QStringList{u"path"_s, u"msg_Text"_s, u"CTI"_s}));
    EXPECT_EQ(quickTexts.text(1), u"Bitte zurückrufen"_s);
    EXPECT_EQ(ini.ReadIni(u"CTI"_s, u"Server"_s, u"C:\\MUNVALE\\messenger.ini"_s), u"cti.example"_s);
}

}
}
