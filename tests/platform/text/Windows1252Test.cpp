/*
 * Tests the conversion between Windows-1252 bytes and UTF-8 both ways. It covers the special
 * 0x80–0x9F characters, Latin-1 bytes, embedded NULs, full round trips, and the '?' written for
 * text the code page cannot hold or for invalid UTF-8.
 */
#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

using kit::text::utf8ToWindows1252;
using kit::text::windows1252ToUtf8;

TEST(Windows1252, DecodesTheSpecialRangeAndLatin1)
{
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"Pr\xFC" "fung", "Pr\u00FCfung"},
        {"\x80", "\u20AC"},
        {"\x84" "x" "\x93", "\u201Ex\u201C"},
        {"\x9F", "\u0178"},
        {"\xDF\xE4\xF6\xC4", "\u00DF\u00E4\u00F6\u00C4"},
        {"\xA0\xFF", "\u00A0\u00FF"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // Each case must hold in both directions, so the two functions have to be exact inverses on
    // these inputs.
    for (const auto& c : cases) {
        EXPECT_EQ(windows1252ToUtf8(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(Windows1252, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // All 256 byte values in a row, including the five undefined ones, must come back unchanged.
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(all)), all);
}

TEST(Windows1252, UndefinedBytesKeepTheirValue)
{
    // Undefined bytes decode to the C1 control with the same number. Encoding U+0080 still gives
    // '?', because byte 0x80 decodes to the euro sign.
    EXPECT_EQ(windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

TEST(Windows1252, UnrepresentableAndInvalidBecomeQuestionMarks)
{
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"\u4E2D", "?"},
        {"a\U0001F600b", "a?b"},
        {"\u0080", "?"},          // C1 control that 0x80 does not stand for
        {"\xC3", "?"},            // truncated sequence
        {"\xC3" "A", "?A"},       // lead byte without continuation
        {"\x80x", "?x"},          // stray continuation byte
        {"\xC0\xAF", "??"},       // overlong slash
        {"\xED\xA0\x80", "???"},  // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFF", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.bytes);
}
