/*
 * Checks the check-character calculation in two layers: Calculate, which takes a kind and the
 * typed text and returns the normalised key, the check character and any failure text, and
 * ComputeCheckChar, which turns a complete string into one character of a 36-character alphabet.
 * Expected characters follow from a weighted sum of alphabet positions taken modulo 36.
 */
#include "tools/calculator/CheckCharacter.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::checksum {
namespace {

// Kind, typed input → the key the input box shows, and the check character
// or the failure's text.
TEST(CheckCharacter, CalculateByKind)
{
    // One row: the kind, the text as typed, the key as it comes back, and either the expected
    // character or the failure text.
    struct Case {
        QString prefix;
        QString typed;
        QString key;
        QString result;
        QString failure;
    };
    // Short keys come back left-padded with zeros (GM to 8, SA to 16, VN to 10 characters) and
    // upper-cased; a vehicle number is never padded and must be exactly 17. A key that is too long
    // comes back unpadded.
    const Case cases[] = {
        {GmKey, u"0"_s, u"00000000"_s, u"1"_s, QString()},
        {GmKey, QString(), u"00000000"_s, u"1"_s, QString()},
        {VehicleNumber, u"00000000000000000"_s, u"00000000000000000"_s, u"Y"_s, QString()},
        {VnKey, u"abc"_s, u"0000000ABC"_s, u"M"_s, QString()},
        {VnKey, u"ABC"_s, u"0000000ABC"_s, u"M"_s, QString()},
        {GmKey, u"123456789"_s, u"123456789"_s, QString(), u"GM-Schlüssel zu lang"_s},
        {SaKey, u"123456789"_s, u"0000000123456789"_s, u"F"_s, QString()},
        {SaKey, u"12345678901234567"_s, u"12345678901234567"_s, QString(), u"SA-Schlüssel zu lang"_s},
        {VnKey, u"12345678901"_s, u"12345678901"_s, QString(), u"VN-Schlüssel zu lang"_s},
        {VehicleNumber, QString(16, u'0'), QString(16, u'0'), QString(), u"Länge FG-Nummer fehlerhaft"_s},
        {VehicleNumber, QString(18, u'0'), QString(18, u'0'), QString(), u"Länge FG-Nummer fehlerhaft"_s},
        {GmKey, u"12g"_s, u"0000012G"_s, QString(), u"Unzulässiges Zeichen"_s},
        {SaKey, u"1-2"_s, u"00000000000001-2"_s, QString(), u"Unzulässiges Zeichen"_s},
        {VehicleNumber, u"wba12345678901234"_s, u"WBA12345678901234"_s, u"Q"_s, QString()},
        // Lengths count characters, not UTF-16 units; what the alphabet does
        // not hold is refused for every kind.
        {VehicleNumber, u"🙂🙂🙂🙂🙂🙂🙂🙂a"_s, u"🙂🙂🙂🙂🙂🙂🙂🙂A"_s, QString(), u"Länge FG-Nummer fehlerhaft"_s},
        {VehicleNumber, u"wba-1234567890123"_s, u"WBA-1234567890123"_s, QString(), u"Unzulässiges Zeichen"_s},
        {VehicleNumber, u"wbaß1234567890123"_s, u"WBAß1234567890123"_s, QString(), u"Unzulässiges Zeichen"_s},
        {VehicleNumber, u"🙂"_s + QString(16, u'0'), u"🙂"_s + QString(16, u'0'), QString(), u"Unzulässiges Zeichen"_s},
        {GmKey, u"🙂🙂🙂🙂🙂"_s, u"000🙂🙂🙂🙂🙂"_s, QString(), u"Unzulässiges Zeichen"_s},
    };
    for (const Case& c : cases) {
        // Naming kind and input lets a failing row be found among the many.
        SCOPED_TRACE(c.prefix.toStdString() + " " + c.typed.toStdString());
        const Calculation calculation = Calculate(c.prefix, c.typed);
        EXPECT_EQ(calculation.key, c.key);
        EXPECT_EQ(calculation.failure, c.failure);
        if (c.failure.isEmpty()) {
            // The character is compared only when no failure is expected; wrapping it in a QString
            // lets it match the one-character expected text.
            EXPECT_EQ(QString(calculation.checkCharacter), c.result);
        }
    }
}

// Each string here pairs with a CalculateByKind row and gives that row's character, so a change in
// the weighting shows up in both tests.
TEST(CheckCharacter, OddPositionsCountThreeTimes)
{
    EXPECT_EQ(ComputeCheckChar(u"C100000000"_s), u'1');   // 3 * 12 + 1 = 37
    EXPECT_EQ(ComputeCheckChar(u"FP"_s + QString(17, u'0')), u'Y'); // 3 * 15 + 25 = 70
    EXPECT_EQ(ComputeCheckChar(u"C30000000ABC"_s), u'M'); // 36 + 3 + 10 + 33 + 12 = 94
    // A single character sits at the first, odd position, so it is tripled; the empty string
    // totals zero and gives the alphabet's first character.
    EXPECT_EQ(ComputeCheckChar(u"Z"_s), u'X');            // 3 * 35 = 105, 105 mod 36 = 33
    EXPECT_EQ(ComputeCheckChar(QString()), u'0');
}

// Characters outside the alphabet count -1; a total below zero still gives a
// character of the alphabet.
TEST(CheckCharacter, CharactersOutsideTheAlphabetCountMinusOne)
{
    EXPECT_EQ(ComputeCheckChar(u"A-"_s), u'T');                       // 30 - 1 = 29
    // Ä is refused although it is a letter, because only the alphabet's characters count
    // positively.
    EXPECT_EQ(ComputeCheckChar(u"FP"_s + QString(17, u'Ä')), u'Z');  // 70 - 27 - 8 = 35
    EXPECT_EQ(ComputeCheckChar(QString(17, u'-')), u'1');             // -27 - 8 = -35, 1 above a multiple of 36
}

}
}
