/*
 * Tests upperCase: letters whose capital exists in Windows-1252 are capitalised, and every other
 * character, ß included, is kept as it is.
 */
#include "platform/text/QtWindows1252.h"
#include "platform/text/UpperCase.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kit::text::upperCase;

TEST(UpperCase, CapitalsTheLettersOfWindows1252AndKeepsEveryOtherCharacter)
{
    struct Case {
        QString text;
        QString upper;
    };
    const Case cases[] = {
        {u"c:\\corvane\\bin"_s, u"C:\\CORVANE\\BIN"_s},
        {u"Prüfstand äöü"_s, u"PRÜFSTAND ÄÖÜ"_s},
        {u"straße"_s, u"STRAßE"_s},
        {u"µs 5÷3 ×"_s, u"µS 5÷3 ×"_s},
        {u"àéîõøþ"_s, u"ÀÉÎÕØÞ"_s},
        {u"šœžÿ"_s, u"ŠŒŽŸ"_s},
        {u"€ „x“ ‰"_s, u"€ „X“ ‰"_s},
        {u"ǆ α ı ﬁ"_s, u"ǆ α ı ﬁ"_s},
        {u"a\U0001F600b"_s, u"A\U0001F600B"_s},
        {u""_s, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upperCase(c.text), c.upper);
        // Equal sizes show that no character turns into two, for example ß does not become SS.
        EXPECT_EQ(upperCase(c.text).size(), c.text.size());
    }
}

TEST(UpperCase, EveryCharacterOfWindows1252StaysOneCharacterOfIt)
{
    // Each of the 256 bytes is decoded, capitalised and encoded again. It must stay one byte, turn
    // into '?' only if it was '?', and be unchanged by a second upperCase.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        const QString upper = upperCase(kit::text::fromWindows1252(bytes));
        const std::string back = kit::text::toWindows1252(upper);
        ASSERT_EQ(back.size(), 1u) << byte;
        EXPECT_TRUE(back != "?" || byte == '?') << byte;
        EXPECT_EQ(upperCase(upper), upper) << byte;
    }
}
