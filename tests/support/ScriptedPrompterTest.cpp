/*
 * Checks ScriptedPrompter itself: expected boxes are answered in order and recorded, an unexpected
 * or mismatching box fails without consuming the queue, and leftovers fail on destruction.
 * EXPECT_NONFATAL_FAILURE captures each failure and checks that its text contains the given
 * substring.
 */
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest-spi.h>

using namespace Qt::StringLiterals;
using kit::test::ScriptedPrompter;
using testing::Truly;

TEST(ScriptedPrompter, AnswersExpectedBoxesInOrderAndRecordsThem)
{
    ScriptedPrompter prompter;
    prompter.expectMessage(u"Weiter?"_s, kit::BoxStyle::YesNo, u"Quilmar"_s, kit::BoxButton::No);
    // Truly accepts any prompt starting "Wie viele", so "Wie viele ZB?" matches.
    prompter.expectInput(Truly([](const QString& p) { return p.startsWith(u"Wie viele"); }), u"Anzahl"_s, u"0"_s, u"3"_s);

    EXPECT_EQ(prompter.message(u"Weiter?"_s, kit::BoxStyle::YesNo, u"Quilmar"_s), kit::BoxButton::No);
    EXPECT_EQ(prompter.input(u"Wie viele ZB?"_s, u"Anzahl"_s, u"0"_s), u"3"_s);

    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Box::Kind::Message);
    EXPECT_EQ(prompter.shown()[1].text, u"Wie viele ZB?"_s);
    EXPECT_EQ(prompter.pending(), 0u);
}

TEST(ScriptedPrompter, UnexpectedBoxFailsWithItsText)
{
    ScriptedPrompter prompter;
    int answer = 0;
    // The expected text carries the escaped \n\r that PrintTo writes. The unmatched box still
    // returns Cancel and is recorded.
    EXPECT_NONFATAL_FAILURE(answer = prompter.message(u"Schreib fehler\n\rWrite error"_s, 16, u"t"_s),
        "Unexpected message box \"Schreib fehler\\n\\rWrite error\"");
    EXPECT_EQ(answer, kit::BoxButton::Cancel);
    EXPECT_EQ(prompter.shown().size(), 1u);
}

TEST(ScriptedPrompter, MismatchFailsAndKeepsTheExpectationQueued)
{
    ScriptedPrompter prompter;
    prompter.expectMessage(u"A"_s, kit::BoxStyle::OkOnly, testing::_, kit::BoxButton::Ok);

    // Only the style differs from the expectation, which is enough to fail. The input box fails by
    // kind.
    EXPECT_NONFATAL_FAILURE(prompter.message(u"A"_s, kit::BoxStyle::Critical, u"x"_s), "expected message box");
    EXPECT_NONFATAL_FAILURE(prompter.input(u"A"_s, u"x"_s, {}), "Unexpected input box");
    EXPECT_EQ(prompter.pending(), 1u);

    // The expectation survived both failures, and testing::_ accepts title "x".
    EXPECT_EQ(prompter.message(u"A"_s, kit::BoxStyle::OkOnly, u"x"_s), kit::BoxButton::Ok);
}

TEST(ScriptedPrompter, BoxesNeverShownFailAtTheEnd)
{
    // The prompter is destroyed inside the block, so its destructor's failure is the one captured.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter prompter;
            prompter.expectMessage(u"Nie gezeigt"_s, kit::BoxStyle::OkOnly, testing::_, kit::BoxButton::Ok);
        },
        "Expected box was never shown");
}
