/*
 * Table-driven checks of the three converter functions. Each Case names the function for the box
 * that was typed into, the typed text and the full Boxes expected back. The test compares all
 * three boxes, so the typed box must also come back unchanged. The PrintTo overloads let gtest
 * show the texts readably in failure messages. The suites cover rounding and parsing of decimals,
 * the range of a 32-bit signed number, hex of different lengths, Windows-1252 codes and character
 * pairs.
 */
#include "utilities/converter/Conversion.h"

#include <gtest/gtest.h>

#include <ostream>

// gtest calls PrintTo to print a value in a failure message. Printable ASCII is written as it is
// and anything else as a hex escape, so control characters and zeros stay visible.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"';
    // Iterates UTF-16 code units, so a character above U+FFFF prints as two escapes, one for each
    // surrogate half.
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            *os << char(c.unicode());
        else
            *os << "\\u{" << std::hex << unsigned(c.unicode()) << std::dec << '}';
    }
    *os << '"';
}

namespace zifferon {

// Prints the boxes in the order decimal, hex, characters, the same order they take in a Boxes
// initializer below.
void PrintTo(const Boxes& b, std::ostream* os)
{
    *os << '{';
    ::PrintTo(b.decimal, os);
    *os << ", ";
    ::PrintTo(b.hex, os);
    *os << ", ";
    ::PrintTo(b.characters, os);
    *os << '}';
}

namespace {

// Two characters by their Unicode code points.
QString codes(char16_t first, char16_t second)
{
    // Builds the two-character text that the characters box is expected to show, for example
    // codes(0, 'A') for decimal 65.
    return QString(QChar(first)) + QChar(second);
}

// One row of a suite: which conversion to run, the text typed into that function's box, and all
// three boxes expected afterwards.
struct Case {
    Boxes (*typed)(const QString&);
    QString text;
    Boxes expected;
};

// Only the typed text is printed, so a failing row is easy to find among its siblings.
void PrintTo(const Case& c, std::ostream* os)
{
    ::PrintTo(c.text, os);
}

class ConversionTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConversionTest, FillsTheOtherBoxes)
{
    // Boxes equality covers the typed box as well, so any reformatting of the user's own text
    // fails the test.
    EXPECT_EQ(GetParam().typed(GetParam().text), GetParam().expected);
}

// The expected values trace the rules. "2.5" gives 2, "3.5" gives 4 and "-2.5" gives -2
// (FFFFFFFE), so halves go to the even neighbour. "  42xyz" gives 42 (002A), so leading spaces and
// trailing junk are skipped. "1,5" gives 1, so a comma ends the number. "0.000001e7" gives 10
// (000A). Negative values show eight hex digits; the other values show at least four.
INSTANTIATE_TEST_SUITE_P(Decimal, ConversionTest,
    ::testing::Values(
        Case{afterDecimalTyped, "65", {"65", "0041", codes(0, 'A')}},
        Case{afterDecimalTyped, "-1", {"-1", "FFFFFFFF", codes(0xFF, 0xFF)}},
        Case{afterDecimalTyped, "2.5", {"2.5", "0002", codes(0, 2)}},
        Case{afterDecimalTyped, "3.5", {"3.5", "0004", codes(0, 4)}},
        Case{afterDecimalTyped, "-2.5", {"-2.5", "FFFFFFFE", codes(0xFF, 0xFF)}},
        Case{afterDecimalTyped, "0.5", {"0.5", "0000", codes(0, 0)}},
        // A hair above one half, beyond what a double can tell from 0.5.
        Case{afterDecimalTyped, "0.50000000000000000001", {"0.50000000000000000001", "0001", codes(0, 1)}},
        Case{afterDecimalTyped, "", {"", "0000", codes(0, 0)}},
        Case{afterDecimalTyped, "abc", {"abc", "0000", codes(0, 0)}},
        Case{afterDecimalTyped, "  42xyz", {"  42xyz", "002A", codes(0, '*')}},
        Case{afterDecimalTyped, "1,5", {"1,5", "0001", codes(0, 1)}},
        Case{afterDecimalTyped, "1e3", {"1e3", "03E8", codes(3, 0xE8)}},
        Case{afterDecimalTyped, "0.000001e7", {"0.000001e7", "000A", codes(0, 10)}},
        Case{afterDecimalTyped, "1e-999999999999", {"1e-999999999999", "0000", codes(0, 0)}},
        Case{afterDecimalTyped, "65536", {"65536", "10000", codes(0x10, 0)}},
        Case{afterDecimalTyped, "2147483647", {"2147483647", "7FFFFFFF", codes(0x7F, 0xFF)}},
        Case{afterDecimalTyped, "-2147483648", {"-2147483648", "80000000", codes(u'\u20AC', 0)}},
        Case{afterDecimalTyped, "-2147483648.5", {"-2147483648.5", "80000000", codes(u'\u20AC', 0)}},
        Case{afterDecimalTyped, "2147483646.5", {"2147483646.5", "7FFFFFFE", codes(0x7F, 0xFF)}}));

// The range is -2147483648 to 2147483647. "2147483647.5" rounds to the even 2147483648 and so
// overflows, while "2147483646.5" above rounds down to 2147483646. In every case both other boxes
// show OverflowMarker.
INSTANTIATE_TEST_SUITE_P(DecimalOverflow, ConversionTest,
    ::testing::Values(
        Case{afterDecimalTyped, "2147483648", {"2147483648", OverflowMarker, OverflowMarker}},
        Case{afterDecimalTyped, "-2147483649", {"-2147483649", OverflowMarker, OverflowMarker}},
        Case{afterDecimalTyped, "2147483647.5", {"2147483647.5", OverflowMarker, OverflowMarker}},
        Case{afterDecimalTyped, "99999999999999999999999", {"99999999999999999999999", OverflowMarker, OverflowMarker}},
        Case{afterDecimalTyped, "1e999999999999", {"1e999999999999", OverflowMarker, OverflowMarker}}));

// Up to four hex digits read as a 16-bit signed value: "FFFF" gives -1 and "8000" gives -32768.
// Five to eight digits read as 32-bit: "0FFFF" gives 65535. Nine digits overflow. Reading stops at
// the first non-hex digit: "4G" gives 4 and "41X2" gives 65. The characters come from the typed
// digit pairs in order, so "41" gives 'A' then a zero.
INSTANTIATE_TEST_SUITE_P(Hex, ConversionTest,
    ::testing::Values(
        Case{afterHexTyped, "4142", {"16706", "4142", "AB"}},
        Case{afterHexTyped, "FFFF", {"-1", "FFFF", codes(0xFF, 0xFF)}},
        Case{afterHexTyped, "8000", {"-32768", "8000", codes(u'\u20AC', 0)}},
        Case{afterHexTyped, "41", {"65", "41", codes('A', 0)}},
        Case{afterHexTyped, "ff", {"255", "ff", codes(0xFF, 0)}},
        Case{afterHexTyped, "0FFFF", {"65535", "0FFFF", codes(0x0F, 0xFF)}},
        Case{afterHexTyped, "FFFFFFFF", {"-1", "FFFFFFFF", codes(0xFF, 0xFF)}},
        Case{afterHexTyped, "7FFFFFFF", {"2147483647", "7FFFFFFF", codes(0x7F, 0xFF)}},
        Case{afterHexTyped, "", {"0", "", codes(0, 0)}},
        Case{afterHexTyped, "ZZ", {"0", "ZZ", codes(0, 0)}},
        Case{afterHexTyped, "4G", {"4", "4G", codes(4, 0)}},
        Case{afterHexTyped, "41X2", {"65", "41X2", codes('A', 0)}},
        Case{afterHexTyped, "123456789", {OverflowMarker, "123456789", OverflowMarker}}));

// Codes are Windows-1252, as the kit's texts; its five unassigned codes stand
// for the control characters of the same number, as when the kit reads a file.
INSTANTIATE_TEST_SUITE_P(Windows1252, ConversionTest,
    ::testing::Values(
        Case{afterHexTyped, "80", {"128", "80", codes(u'\u20AC', 0)}},
        Case{afterHexTyped, "8A9F", {"-30049", "8A9F", codes(u'\u0160', u'\u0178')}},
        Case{afterHexTyped, "9C84", {"-25468", "9C84", codes(u'\u0153', u'\u201E')}},
        Case{afterHexTyped, "A0FF", {"-24321", "A0FF", codes(0xA0, 0xFF)}},
        Case{afterHexTyped, "818D", {"-32371", "818D", codes(0x81, 0x8D)}},
        Case{afterHexTyped, "8F90", {"-28784", "8F90", codes(0x8F, 0x90)}},
        Case{afterDecimalTyped, "157", {"157", "009D", codes(0, 0x9D)}},
        Case{afterCharactersTyped, QString::fromUtf16(u"\u20AC\u0160"), {"-32630", "808A", QString::fromUtf16(u"\u20AC\u0160")}},
        Case{afterCharactersTyped, QString::fromUtf16(u"\u2122"), {"-26368", "9900", QString::fromUtf16(u"\u2122")}},
        Case{afterCharactersTyped, codes(0x81, 0x9D), {"-32355", "819D", codes(0x81, 0x9D)}},
        // The other control characters of 128 to 159 have no Windows-1252 code.
        Case{afterCharactersTyped, codes(0x80, 'A'), {NotWindows1252Marker, NotWindows1252Marker, codes(0x80, 'A')}},
        Case{afterCharactersTyped, codes('A', 0x8A), {NotWindows1252Marker, NotWindows1252Marker, codes('A', 0x8A)}}));

// The first two characters form a 16-bit value, first character high: "AB" gives 0x4142 = 16706. A
// missing second character counts as 0, so "A" gives 0x4100 = 16640. Characters after the second
// leave the numbers as they are ("ABC", "AB€").
INSTANTIATE_TEST_SUITE_P(Characters, ConversionTest,
    ::testing::Values(
        Case{afterCharactersTyped, "AB", {"16706", "4142", "AB"}},
        Case{afterCharactersTyped, "A", {"16640", "4100", "A"}},
        Case{afterCharactersTyped, "", {"0", "0000", ""}},
        Case{afterCharactersTyped, "ABC", {"16706", "4142", "ABC"}},
        Case{afterCharactersTyped, QString::fromUtf16(u"\u00FF\u00FF"), {"-1", "FFFF", QString::fromUtf16(u"\u00FF\u00FF")}},
        Case{afterCharactersTyped, QString::fromUtf16(u"\u00E9"), {"-5888", "E900", QString::fromUtf16(u"\u00E9")}},
        Case{afterCharactersTyped, QString::fromUtf16(u"\u20AC"), {"-32768", "8000", QString::fromUtf16(u"\u20AC")}},
        Case{afterCharactersTyped, QString::fromUtf16(u"\u0142"), {NotWindows1252Marker, NotWindows1252Marker, QString::fromUtf16(u"\u0142")}},
        Case{afterCharactersTyped, QString::fromUtf16(u"A\u0100"), {NotWindows1252Marker, NotWindows1252Marker, QString::fromUtf16(u"A\u0100")}},
        // A character outside the 16-bit range counts once, not as two halves.
        Case{afterCharactersTyped, QString::fromUtf16(u"\U0001F600"), {NotWindows1252Marker, NotWindows1252Marker, QString::fromUtf16(u"\U0001F600")}},
        Case{afterCharactersTyped, QString::fromUtf16(u"AB\u20AC"), {"16706", "4142", QString::fromUtf16(u"AB\u20AC")}}));

}
}
