/*
 * Checks the telegram core. Items are added to a new telegram with tmSetFirstItem, tmAddItem or
 * tmAppendItem; tmBuild serialises them once and freezes the telegram. Only a built or parsed
 * telegram answers tmGetHeader, tmGetLength, tmGetBuffer and the cursor reads tmGetFirstItem and
 * tmGetNextItem. Golden bytes pin the wire form: a 22-byte little-endian header holding magic,
 * total length, version, sequence, value, command and item count, then items, each a six-byte head
 * of type, subtype and length followed by its data. Other tests cover parse refusals, state
 * errors, the size cap, truncating reads, cursor rewinds and malformed lengths that must end the
 * items inside the received bytes.
 */
#include "Ifh32/telegram/Telegram.h"

#include "tests/Ifh32/telegram/TelegramBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace ifh::test {
namespace {

TEST(Telegram, EmptyTelegramSerialisesToItsHeader)
{
    TelegramIds ids;
    // The ids block reports the three header values the telegram was made with, the all-ones
    // command included.
    TelegramPtr tm(tmNew(0x11223344, 256, 0xFFFFFFFF, &ids));
    ASSERT_TRUE(tm);
    EXPECT_EQ(ids.sequence, 0x11223344u);
    EXPECT_EQ(ids.value, 256u);
    EXPECT_EQ(ids.command, 0xFFFFFFFFu);
    ASSERT_TRUE(tmBuild(tm.get()));

    // Header order: magic "TM", total length 22, version 0x100, sequence 0x11223344, value 256,
    // command 0xFFFFFFFF, and an item count of 0.
    const Bytes expected = {
        0x54, 0x4D, 22, 0, 0x00, 0x01, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x00, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,
    };
    EXPECT_EQ(bytesOf(tm.get()), expected);
}

TEST(Telegram, GoldenBytesOfSeveralItemTypes)
{
    TelegramPtr tm(tmNew(0x01020304, 256, 29));
    const std::uint8_t word[] = {0x34, 0x12, 0xEE};
    const std::uint8_t block[] = {0xDE, 0xAD, 0xBE};
    const std::uint8_t config[] = {5, 0, 55, 0, 0xFF, 0xFF};
    const std::uint8_t byte[] = {0x7F, 0x01};
    // The word's subtype and caller length are not kept: only type 9 has a
    // subtype and a type-4 item always carries two bytes.
    ASSERT_TRUE(tmSetFirstItem(tm.get(), 4, 7, 7, word));
    // The caller length 0 is ignored for a text: its length is the string plus its zero, so "ab"
    // takes 3 bytes.
    ASSERT_TRUE(tmAddItem(tm.get(), 7, 0, 0, "ab"));
    // A block's subtype 3 is written as 0, since only type 9 keeps its subtype.
    ASSERT_TRUE(tmAddItem(tm.get(), 8, 3, sizeof block, block));
    ASSERT_TRUE(tmAddItem(tm.get(), 9, 1, sizeof config, config));
    // A type-1 item always carries one byte, so the caller length 0 is ignored and the second byte
    // of the data is never written.
    ASSERT_TRUE(tmAddItem(tm.get(), 1, 0, 0, byte));
    ASSERT_TRUE(tmBuild(tm.get()));

    const Bytes expected = {
        0x54, 0x4D, 67, 0, 0x00, 0x01, 0, 0, 0x04, 0x03, 0x02, 0x01, 0x00, 0x01, 0, 0, 29, 0, 0, 0, 5, 0, // header
        4, 0, 0, 0, 2, 0, 0x34, 0x12,                                                                    // word
        7, 0, 0, 0, 3, 0, 'a', 'b', 0,                                                                   // text
        8, 0, 0, 0, 3, 0, 0xDE, 0xAD, 0xBE,                                                              // block
        9, 0, 1, 0, 6, 0, 5, 0, 55, 0, 0xFF, 0xFF,                                                       // typed
        1, 0, 0, 0, 1, 0, 0x7F,                                                                          // byte
    };
    EXPECT_EQ(bytesOf(tm.get()), expected);
    EXPECT_EQ(tmGetLength(tm.get()), 67);
}

struct RoundTripCase {
    std::int16_t type;
    std::int16_t subtype;
    // The length passed when adding, which the fixed-size types and texts do not always use.
    std::uint16_t callerLength;
    Bytes data;
    std::int16_t expectedSubtype;
    Bytes expectedData;
};

class TelegramRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The item under test sits between two words, so a wrong length on the wire would make the
// following word misread.
TEST_P(TelegramRoundTrip, ItemComesBackFromTheParsedBytes)
{
    const RoundTripCase& c = GetParam();
    const std::uint8_t before[] = {1, 0};
    const std::uint8_t after[] = {2, 0};
    TelegramPtr built(tmNew(42, 256, 20));
    ASSERT_TRUE(tmSetFirstItem(built.get(), 4, 0, 2, before));
    ASSERT_TRUE(tmAddItem(built.get(), c.type, c.subtype, c.callerLength, c.data.data()));
    ASSERT_TRUE(tmAddItem(built.get(), 4, 0, 2, after));
    ASSERT_TRUE(tmBuild(built.get()));

    TelegramIds ids;
    const Bytes wire = bytesOf(built.get());
    TelegramPtr tm(tmParse(static_cast<std::uint16_t>(wire.size()), wire.data(), &ids));
    ASSERT_TRUE(tm);
    EXPECT_EQ(ids.sequence, 42u);
    EXPECT_EQ(ids.command, 20u);
    std::uint16_t count = 0;
    ASSERT_TRUE(tmGetHeader(tm.get(), nullptr, nullptr, nullptr, &count));
    EXPECT_EQ(count, 3);

    // Null outputs still advance the cursor past the first word.
    ASSERT_TRUE(tmGetNextItem(tm.get(), nullptr, nullptr, nullptr, nullptr));
    int type = 0;
    std::int16_t subtype = -99;
    // The buffer is larger than any case and prefilled, so the returned length alone shows how
    // many bytes were copied.
    Bytes buffer(4096, 0xCC);
    std::uint16_t length = static_cast<std::uint16_t>(buffer.size());
    ASSERT_TRUE(tmGetNextItem(tm.get(), &type, &subtype, &length, buffer.data()));
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(subtype, c.expectedSubtype);
    buffer.resize(length);
    EXPECT_EQ(buffer, c.expectedData);

    std::uint8_t word[2] = {};
    length = sizeof word;
    ASSERT_TRUE(tmGetNextItem(tm.get(), &type, nullptr, &length, word));
    EXPECT_EQ(word[0], 2);
    EXPECT_FALSE(tmGetNextItem(tm.get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(tmGetLastError(tm.get()), TM_ERR_NO_ITEM);
}

Bytes textBytes(const char* text)
{
    return Bytes(text, text + std::strlen(text) + 1);
}

// Fixed types ignore the caller length and keep 1, 1, 2, 2, 4 or 4 bytes for types 1 through 6, so
// type 3 keeps {1, 2} and type 5 keeps four of five bytes. A text with length 3 is cut to "ab"
// plus its zero. Blocks use the caller length, up to 1500 bytes. Type 9 keeps its subtype, even
// -2, and every other type comes back with subtype 0.
INSTANTIATE_TEST_SUITE_P(
    EveryType, TelegramRoundTrip,
    ::testing::Values(RoundTripCase{1, 5, 9, {0xAA, 0xBB}, 0, {0xAA}}, RoundTripCase{2, 0, 0, {0x80}, 0, {0x80}},
                      RoundTripCase{3, 0, 0, {0x01, 0x02, 0x03}, 0, {0x01, 0x02}},
                      RoundTripCase{4, 1, 1, {0xFF, 0x7F}, 0, {0xFF, 0x7F}},
                      RoundTripCase{5, 0, 2, {1, 2, 3, 4, 5}, 0, {1, 2, 3, 4}},
                      RoundTripCase{6, 0, 0, {0xFE, 0xFF, 0xFF, 0xFF}, 0, {0xFE, 0xFF, 0xFF, 0xFF}},
                      RoundTripCase{7, 0, 0, textBytes("C:\\TRACE"), 0, textBytes("C:\\TRACE")},
                      RoundTripCase{7, 0, 3, textBytes("abcdef"), 0, {'a', 'b', 0}},
                      RoundTripCase{8, 0, 0, {}, 0, {}}, RoundTripCase{8, 0, 5, {0, 1, 0, 2, 0}, 0, {0, 1, 0, 2, 0}},
                      RoundTripCase{8, 0, 1500, Bytes(1500, 0x5A), 0, Bytes(1500, 0x5A)},
                      RoundTripCase{9, 1, 6, {10, 0, 55, 0, 3, 0}, 1, {10, 0, 55, 0, 3, 0}},
                      RoundTripCase{9, -2, 2, {7, 7}, -2, {7, 7}}));

TEST(Telegram, ParseRejects)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Dropping the last byte of a bare header leaves 21 bytes, one short of the 22-byte header.
    Bytes shortHeader = rawTelegram(0, {});
    shortHeader.pop_back();
    // The header length must equal the received length exactly, in either direction, and the
    // version must be 0x100.
    const Case cases[] = {
        {"21 bytes", shortHeader},
        {"header length above the received length", rawTelegram(0, {}, 7, 2, 0x100, 23)},
        {"header length below the received length", rawTelegram(1, rawItem(4, 0, 2, {1, 0}), 7, 2, 0x100, 22)},
        {"version 0x101", rawTelegram(0, {}, 7, 2, 0x101)},
        {"version 0", rawTelegram(0, {}, 7, 2, 0)},
    };
    for (const Case& c : cases) {
        // The ids are prefilled so the test can see that a refused parse writes nothing to them.
        TelegramIds ids{1, 1, 1};
        EXPECT_EQ(tmParse(static_cast<std::uint16_t>(c.bytes.size()), c.bytes.data(), &ids), nullptr) << c.what;
        EXPECT_EQ(ids.sequence, 1u) << c.what;
    }
    EXPECT_EQ(tmParse(22, nullptr), nullptr);
}

TEST(Telegram, StateErrors)
{
    const std::uint8_t word[] = {1, 0};
    struct Case {
        const char* what;
        bool built;
        std::function<bool(Telegram*)> operation;
        std::uint16_t error;
    };
    // Before tmBuild nothing can be read. After it nothing can be added. Types must lie in 1
    // through 9. tmAddItem needs a first item, and types that carry data refuse null data with
    // TM_ERR_ITEM_LENGTH. A built empty telegram has no first item to read.
    const Case cases[] = {
        {"header of an unbuilt telegram", false,
         [](Telegram* tm) { return tmGetHeader(tm, nullptr, nullptr, nullptr, nullptr); }, TM_ERR_NOT_BUILT},
        {"length of an unbuilt telegram", false, [](Telegram* tm) { return tmGetLength(tm) != 0; }, TM_ERR_NOT_BUILT},
        {"buffer of an unbuilt telegram", false, [](Telegram* tm) { return tmGetBuffer(tm) != nullptr; },
         TM_ERR_NOT_BUILT},
        {"reading an unbuilt telegram", false,
         [](Telegram* tm) { return tmGetFirstItem(tm, nullptr, nullptr, nullptr, nullptr); }, TM_ERR_NOT_BUILT},
        {"adding to a built telegram", true, [&](Telegram* tm) { return tmAddItem(tm, 4, 0, 2, word); },
         TM_ERR_BUILT},
        {"first item of a built telegram", true, [&](Telegram* tm) { return tmSetFirstItem(tm, 4, 0, 2, word); },
         TM_ERR_BUILT},
        {"building twice", true, [](Telegram* tm) { return tmBuild(tm); }, TM_ERR_BUILT},
        {"type 0", false, [&](Telegram* tm) { return tmSetFirstItem(tm, 0, 0, 2, word); }, TM_ERR_BAD_TYPE},
        {"type 10", false, [&](Telegram* tm) { return tmSetFirstItem(tm, 10, 0, 2, word); }, TM_ERR_BAD_TYPE},
        {"type -4", false, [&](Telegram* tm) { return tmAppendItem(tm, -4, 0, 2, word); }, TM_ERR_BAD_TYPE},
        {"adding without a first item", false, [&](Telegram* tm) { return tmAddItem(tm, 4, 0, 2, word); },
         TM_ERR_NO_FIRST_ITEM},
        {"block without data", false, [](Telegram* tm) { return tmSetFirstItem(tm, 8, 0, 4, nullptr); },
         TM_ERR_ITEM_LENGTH},
        {"text without data", false, [](Telegram* tm) { return tmSetFirstItem(tm, 7, 0, 0, nullptr); },
         TM_ERR_ITEM_LENGTH},
        {"word without data", false, [](Telegram* tm) { return tmSetFirstItem(tm, 4, 0, 0, nullptr); },
         TM_ERR_ITEM_LENGTH},
        {"reading past the last item", true,
         [](Telegram* tm) { return tmGetFirstItem(tm, nullptr, nullptr, nullptr, nullptr); }, TM_ERR_NO_ITEM},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh telegram so an error left by one case cannot satisfy the next.
        TelegramPtr tm(tmNew(1, 256, 2));
        if (c.built) {
            ASSERT_TRUE(tmBuild(tm.get()));
        }
        EXPECT_FALSE(c.operation(tm.get())) << c.what;
        EXPECT_EQ(tmGetLastError(tm.get()), c.error) << c.what;
    }
}

TEST(Telegram, SuccessClearsTheLastError)
{
    TelegramPtr tm(tmNew(1, 256, 2));
    // This failure sets TM_ERR_NOT_BUILT, and the successful call that follows clears it.
    EXPECT_FALSE(tmGetHeader(tm.get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(tmSetFirstItem(tm.get(), 7, 0, 0, "x"));
    EXPECT_EQ(tmGetLastError(tm.get()), TM_OK);
}

TEST(Telegram, OperationsWithoutATelegramFailQuietly)
{
    std::uint16_t length = 4;
    // Without a telegram every call fails or returns zero or null, tmGetLastError reports
    // TM_ERR_NO_TELEGRAM, and the caller's length stays 4.
    EXPECT_EQ(tmGetLastError(nullptr), TM_ERR_NO_TELEGRAM);
    EXPECT_FALSE(tmSetFirstItem(nullptr, 4, 0, 2, "ab"));
    EXPECT_FALSE(tmAddItem(nullptr, 4, 0, 2, "ab"));
    EXPECT_FALSE(tmAppendItem(nullptr, 4, 0, 2, "ab"));
    EXPECT_FALSE(tmBuild(nullptr));
    EXPECT_FALSE(tmGetHeader(nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(tmGetFirstItem(nullptr, nullptr, nullptr, &length, nullptr));
    EXPECT_FALSE(tmGetNextItem(nullptr, nullptr, nullptr, &length, nullptr));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(tmGetLength(nullptr), 0);
    EXPECT_EQ(tmGetBuffer(nullptr), nullptr);
    EXPECT_EQ(tmFree(nullptr), nullptr);
}

TEST(Telegram, FirstItemReplacesEveryItem)
{
    TelegramPtr tm(tmNew(1, 256, 2));
    ASSERT_TRUE(tmSetFirstItem(tm.get(), 7, 0, 0, "first"));
    ASSERT_TRUE(tmAddItem(tm.get(), 7, 0, 0, "second"));
    // Setting the first item again discards all earlier items, leaving the header and one "ab"
    // text: 22 + 6 + 3 = 31 bytes.
    ASSERT_TRUE(tmSetFirstItem(tm.get(), 7, 0, 0, "ab"));
    ASSERT_TRUE(tmBuild(tm.get()));
    std::uint16_t count = 0;
    ASSERT_TRUE(tmGetHeader(tm.get(), nullptr, nullptr, nullptr, &count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(tmGetLength(tm.get()), 22 + 9);
}

TEST(Telegram, NoTelegramGrowsBeyondTheLargestReceivedSize)
{
    const Bytes block(kTmMaxLength, 0x11);
    // A word item of 8 bytes plus a block head of 6 after the 22-byte header leaves exactly this
    // much data for the block, so together they reach kTmMaxLength.
    const std::uint16_t fitting = kTmMaxLength - 22 - 6 - 6 - 2;

    TelegramPtr tm(tmNew(1, 256, 2));
    // One byte over: 22 + 6 + (kTmMaxLength - 28 + 1) = kTmMaxLength + 1.
    EXPECT_FALSE(tmSetFirstItem(tm.get(), 8, 0, kTmMaxLength - 22 - 6 + 1, block.data()));
    EXPECT_EQ(tmGetLastError(tm.get()), TM_ERR_ITEM_LENGTH);
    ASSERT_TRUE(tmSetFirstItem(tm.get(), 4, 0, 2, block.data()));
    ASSERT_TRUE(tmAddItem(tm.get(), 8, 0, fitting, block.data()));
    // The telegram is already at kTmMaxLength, so even a one-byte item is refused.
    EXPECT_FALSE(tmAddItem(tm.get(), 1, 0, 1, block.data()));
    EXPECT_EQ(tmGetLastError(tm.get()), TM_ERR_ITEM_LENGTH);
    // A refused first item leaves the items as they were.
    EXPECT_FALSE(tmSetFirstItem(tm.get(), 8, 0, 0xFFFF, block.data()));
    ASSERT_TRUE(tmBuild(tm.get()));
    EXPECT_EQ(tmGetLength(tm.get()), kTmMaxLength);
    std::uint16_t count = 0;
    ASSERT_TRUE(tmGetHeader(tm.get(), nullptr, nullptr, nullptr, &count));
    EXPECT_EQ(count, 2);
}

// A built telegram of two text items.
TelegramPtr builtTexts(const char* first, const char* second)
{
    // EXPECT rather than ASSERT because a helper that returns a value cannot use ASSERT.
    TelegramPtr tm(tmNew(5, 256, 12));
    EXPECT_TRUE(tmSetFirstItem(tm.get(), 7, 0, 0, first));
    EXPECT_TRUE(tmAddItem(tm.get(), 7, 0, 0, second));
    EXPECT_TRUE(tmBuild(tm.get()));
    return tm;
}

TEST(Telegram, CutTextStillEndsInZeroAndTheNextReadFollows)
{
    TelegramPtr tm = builtTexts("abcdefghi", "next");

    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    std::uint16_t length = 4;
    std::uint16_t dataLength = 0;
    // A room of 4 copies "abc" plus a zero and reports 4, while dataLength gives the full 10 bytes
    // of "abcdefghi" with its zero. The byte past the room stays 'X'.
    ASSERT_TRUE(tmGetFirstItem(tm.get(), nullptr, nullptr, &length, buffer, &dataLength));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(dataLength, 10);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], 'X');

    length = sizeof buffer;
    // The cursor moved past all 10 bytes of the cut item, so the next read finds "next" whole.
    ASSERT_TRUE(tmGetNextItem(tm.get(), nullptr, nullptr, &length, buffer, &dataLength));
    EXPECT_EQ(length, 5);
    EXPECT_EQ(dataLength, 5);
    EXPECT_STREQ(buffer, "next");
}

TEST(Telegram, CutBlockKeepsItsBytes)
{
    const std::uint8_t data[] = {1, 2, 3, 4, 5};
    TelegramPtr tm(tmNew(1, 256, 2));
    ASSERT_TRUE(tmSetFirstItem(tm.get(), 8, 0, sizeof data, data));
    ASSERT_TRUE(tmBuild(tm.get()));
    std::uint8_t buffer[3] = {};
    std::uint16_t length = sizeof buffer;
    // A cut block keeps its first bytes as they are; unlike a text, no zero is written.
    ASSERT_TRUE(tmGetFirstItem(tm.get(), nullptr, nullptr, &length, buffer));
    EXPECT_EQ(Bytes(buffer, buffer + 3), (Bytes{1, 2, 3}));
}

TEST(Telegram, ReadingWithoutABufferStillSkipsTheWholeItem)
{
    const Bytes wire = rawTelegram(2, [] {
        // The block's data look like a type-4 item head of length 0, so a reader that did not skip
        // the whole block would report type 4 next instead of 7.
        Bytes body = rawItem(8, 0, 6, {4, 0, 0, 0, 0, 0});
        const Bytes second = rawItem(7, 0, 3, {'o', 'k', 0});
        body.insert(body.end(), second.begin(), second.end());
        return body;
    }());
    TelegramPtr tm = parse(wire);
    ASSERT_TRUE(tm);
    int type = 0;
    ASSERT_TRUE(tmGetFirstItem(tm.get(), &type, nullptr, nullptr, nullptr));
    EXPECT_EQ(type, 8);
    ASSERT_TRUE(tmGetNextItem(tm.get(), &type, nullptr, nullptr, nullptr));
    EXPECT_EQ(type, 7);

    std::uint16_t length = 6;
    // A length but no buffer copies nothing, yet the cursor still skips the full six bytes.
    ASSERT_TRUE(tmGetFirstItem(tm.get(), &type, nullptr, &length, nullptr));
    EXPECT_EQ(type, 8);
    ASSERT_TRUE(tmGetNextItem(tm.get(), &type, nullptr, nullptr, nullptr));
    EXPECT_EQ(type, 7);
}

TEST(Telegram, HeaderPutsTheCursorBackOnTheFirstItem)
{
    TelegramPtr tm = builtTexts("one", "two");
    char text[8];
    std::uint16_t length = sizeof text;
    ASSERT_TRUE(tmGetFirstItem(tm.get(), nullptr, nullptr, &length, text));
    length = sizeof text;
    ASSERT_TRUE(tmGetNextItem(tm.get(), nullptr, nullptr, &length, text));
    EXPECT_STREQ(text, "two");

    std::uint32_t sequence = 0, value = 0, command = 0;
    // tmGetHeader rewinds the cursor, so the following tmGetNextItem returns the first item "one"
    // rather than failing after "two".
    ASSERT_TRUE(tmGetHeader(tm.get(), &sequence, &value, &command, nullptr));
    EXPECT_EQ(sequence, 5u);
    EXPECT_EQ(value, 256u);
    EXPECT_EQ(command, 12u);
    length = sizeof text;
    ASSERT_TRUE(tmGetNextItem(tm.get(), nullptr, nullptr, &length, text));
    EXPECT_STREQ(text, "one");
}

// Telegrams whose lengths and counts lie: every read stays inside the
// received bytes and the lie ends the items.
TEST(Telegram, MalformedTelegramsEndTheirItems)
{
    struct Case {
        const char* what;
        Bytes wire;
        int readable; // items that read before error 8
    };
    // Two well-formed words for the case where the header count is 0 but items follow.
    Bytes twoItems = rawItem(4, 0, 2, {1, 0});
    const Bytes more = rawItem(4, 0, 2, {2, 0});
    twoItems.insert(twoItems.end(), more.begin(), more.end());
    // A good word followed by three bytes, too few for a six-byte item head.
    Bytes tail = rawItem(4, 0, 2, {1, 0});
    tail.insert(tail.end(), {9, 0, 0});

    // Reading follows the claimed data lengths and stops at the received bytes, not at the header
    // count. The word that claims one byte is read with one byte, and the next six bytes then form
    // a second item of length 0, so two items read.
    const Case cases[] = {
        {"item head cut by the total length", rawTelegram(1, {4, 0, 0}), 0},
        {"data length beyond the received bytes", rawTelegram(1, rawItem(8, 0, 100, {1, 2, 3, 4})), 0},
        {"data length 0xFFFF", rawTelegram(1, rawItem(8, 0, 0xFFFF, {1})), 0},
        {"second item head cut", rawTelegram(2, tail), 1},
        {"count above the items", rawTelegram(9, rawItem(4, 0, 2, {1, 0})), 1},
        {"count 0 with items", rawTelegram(0, twoItems), 2},
        {"no items at all", rawTelegram(3, {}), 0},
        {"a word item that claims one byte", rawTelegram(2, rawItem(4, 0, 1, {1, 4, 0, 0, 0, 0, 0})), 2},
    };
    for (const Case& c : cases) {
        TelegramPtr tm = parse(c.wire);
        ASSERT_TRUE(tm) << c.what;
        int read = 0;
        std::uint8_t buffer[16];
        std::uint16_t length = sizeof buffer;
        bool ok = tmGetFirstItem(tm.get(), nullptr, nullptr, &length, buffer);
        // The cap of 10 keeps a reader that never ended from looping forever.
        while (ok && read < 10) {
            ++read;
            length = sizeof buffer;
            ok = tmGetNextItem(tm.get(), nullptr, nullptr, &length, buffer);
        }
        EXPECT_EQ(read, c.readable) << c.what;
        EXPECT_EQ(tmGetLastError(tm.get()), TM_ERR_NO_ITEM) << c.what;
        // The last, refused read leaves length as the caller set it.
        EXPECT_EQ(length, sizeof buffer) << c.what << ": a refused read copies nothing";
    }
}

TEST(Telegram, MagicAndCountAreTakenAsTheyCome)
{
    // The count claims five items but the body holds one, and the magic's first byte is
    // overwritten.
    Bytes wire = rawTelegram(5, rawItem(4, 0, 2, {3, 0}), 0xFFFFFFFF, 0xFFFFFFFF);
    wire[0] = 'X';
    TelegramIds ids;
    TelegramPtr tm(tmParse(static_cast<std::uint16_t>(wire.size()), wire.data(), &ids));
    ASSERT_TRUE(tm);
    EXPECT_EQ(ids.sequence, 0xFFFFFFFFu);
    std::uint16_t count = 0;
    ASSERT_TRUE(tmGetHeader(tm.get(), nullptr, nullptr, nullptr, &count));
    EXPECT_EQ(count, 5);
    // Parsing neither checks the magic nor corrects the count, and the parsed telegram serialises
    // back to exactly the received bytes.
    EXPECT_EQ(bytesOf(tm.get()), wire);
}

}
}
