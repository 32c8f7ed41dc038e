/*
 * Checks the typed item helpers that sit on the telegram core: words, zero-ended texts, data
 * blocks and config items. Writers append items to an unbuilt telegram. The tests then build it
 * and parse its bytes again, so the readers see exactly what a receiver would. Readers need
 * tmGetHeader first to put the cursor on the first item, then take items in the order written.
 * Each reader refuses an item it would misread and leaves its output untouched. The file also
 * covers the loss that the wire imposes on config numbers, names and texts, and the conversion
 * between config items and config records.
 */
#include "Ifh32/telegram/TelegramItems.h"

#include "tests/Ifh32/telegram/TelegramBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace ifh::test {
namespace {

// Building and then parsing the serialised bytes makes the readers run over a received telegram
// rather than over the builder's own state.
TelegramPtr rebuilt(Telegram* tm)
{
    EXPECT_TRUE(tmBuild(tm));
    return parse(bytesOf(tm));
}

TEST(TelegramItems, WordsTextsAndBlocksTravel)
{
    TelegramPtr tm(tmNew(3, kTmValue, 2));
    const std::uint8_t data[] = {9, 8, 7};
    ASSERT_TRUE(appendWord(tm.get(), 0xBEEF));
    ASSERT_TRUE(appendText(tm.get(), "Dravik"));
    ASSERT_TRUE(appendBlock(tm.get(), data, sizeof data));
    ASSERT_TRUE(appendBlock(tm.get(), nullptr, 0));
    ASSERT_TRUE(tmBuild(tm.get()));
    const Bytes wire = bytesOf(tm.get());
    // Bytes 22 to 29 are the first item after the 22-byte header: type 4, subtype 0, length 2,
    // then 0xBEEF low byte first.
    EXPECT_EQ(Bytes(wire.begin() + 22, wire.begin() + 30), (Bytes{4, 0, 0, 0, 2, 0, 0xEF, 0xBE}));

    TelegramPtr in = parse(wire);
    ASSERT_TRUE(tmGetHeader(in.get(), nullptr, nullptr, nullptr, nullptr));
    std::uint16_t word = 0;
    std::string text;
    std::vector<std::uint8_t> block;
    // The vector starts with one element so the test shows that reading an empty block clears it
    // rather than leaving old bytes.
    std::vector<std::uint8_t> empty{1};
    ASSERT_TRUE(readWord(in.get(), word));
    ASSERT_TRUE(readText(in.get(), text, 81));
    ASSERT_TRUE(readBlock(in.get(), block, kIfhMaxData));
    ASSERT_TRUE(readBlock(in.get(), empty, kIfhMaxData));
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_EQ(text, "Dravik");
    EXPECT_EQ(block, (std::vector<std::uint8_t>{9, 8, 7}));
    EXPECT_TRUE(empty.empty());
    // After the four items the cursor is at the end, so the next read fails with TM_ERR_NO_ITEM
    // instead of repeating an item.
    EXPECT_FALSE(readWord(in.get(), word));
    EXPECT_EQ(tmGetLastError(in.get()), TM_ERR_NO_ITEM);
}

TEST(TelegramItems, ReadersRefuseWhatTheyWouldMisread)
{
    TelegramPtr tm(tmNew(3, kTmValue, 29));
    const std::vector<std::uint8_t> full(kIfhMaxData + 1, 0x42);
    const std::uint8_t odd[] = {1, 2, 3};
    // A three-byte item of type 8 is placed first so that readWord meets an item whose length is
    // not the two bytes of a word.
    ASSERT_TRUE(tmSetFirstItem(tm.get(), 8, 0, sizeof odd, odd));
    ASSERT_TRUE(appendBlock(tm.get(), full.data(), kIfhMaxData));
    // The second block is kIfhMaxData + 1 - 200 bytes, one more than the limit of kIfhMaxData -
    // 200 passed to the second readBlock.
    ASSERT_TRUE(appendBlock(tm.get(), full.data(), kIfhMaxData + 1 - 200));
    TelegramPtr in = rebuilt(tm.get());

    std::uint16_t word = 7;
    std::vector<std::uint8_t> block;
    EXPECT_FALSE(readWord(in.get(), word)) << "three bytes are no word";
    EXPECT_EQ(word, 7);
    // A block of exactly kIfhMaxData bytes is accepted, so the limit is inclusive.
    EXPECT_TRUE(readBlock(in.get(), block, kIfhMaxData));
    EXPECT_EQ(block.size(), kIfhMaxData);
    EXPECT_FALSE(readBlock(in.get(), block, kIfhMaxData - 200)) << "a longer block is refused, not cut";
    EXPECT_EQ(block.size(), kIfhMaxData);
}

TEST(TelegramItems, LongTextsAreCutOnReadAndRefusedBeyondATelegram)
{
    TelegramPtr tm(tmNew(3, kTmValue, 1));
    ASSERT_TRUE(appendText(tm.get(), "VEXA-LONG-NAME"));
    // A text of kTmMaxLength characters cannot fit once its zero, the item head and the 22-byte
    // header are added, so it is refused with TM_ERR_ITEM_LENGTH. A 70000-character text exceeds
    // any 16-bit length. Neither refusal disturbs the text already appended.
    EXPECT_FALSE(appendText(tm.get(), std::string(kTmMaxLength, 'x')));
    EXPECT_EQ(tmGetLastError(tm.get()), TM_ERR_ITEM_LENGTH);
    EXPECT_FALSE(appendText(tm.get(), std::string(70000, 'x')));
    TelegramPtr in = rebuilt(tm.get());
    std::string text;
    // The room of 9 includes the terminating zero, so 8 characters come back: "VEXA-LON".
    ASSERT_TRUE(readText(in.get(), text, 9));
    EXPECT_EQ(text, "VEXA-LON");
}

struct ConfigCase {
    ConfigItem sent;
    // The number as the receiver reads it, which can differ from the number sent.
    std::int32_t receivedNumber;
};

class ConfigItemTravel : public ::testing::TestWithParam<ConfigCase> {};

// The receiver sees the name cut to 31 characters, and a text only for text types, cut to 255.
// Each config item is read as a whole, so a second read finds nothing.
TEST_P(ConfigItemTravel, ComesBackAsTheReceiverSeesIt)
{
    const ConfigCase& c = GetParam();
    TelegramPtr tm(tmNew(0, kTmValue, 13));
    ASSERT_TRUE(appendConfigItem(tm.get(), c.sent));
    TelegramPtr in = rebuilt(tm.get());
    ASSERT_TRUE(tmGetHeader(in.get(), nullptr, nullptr, nullptr, nullptr));
    ConfigItem got;
    ASSERT_TRUE(readConfigItem(in.get(), got));
    EXPECT_EQ(got.name, c.sent.name.substr(0, 31));
    EXPECT_EQ(got.id, c.sent.id);
    EXPECT_EQ(got.type, c.sent.type);
    EXPECT_EQ(got.number, c.receivedNumber);
    EXPECT_EQ(got.text, isConfigText(c.sent.type) ? c.sent.text.substr(0, 255) : "");
    EXPECT_FALSE(readConfigItem(in.get(), got));
    EXPECT_EQ(tmGetLastError(in.get()), TM_ERR_NO_ITEM);
}

// Both INT32 cases come back as the low 16 bits taken as signed: 70000 - 65536 = 4464 and 40000 -
// 65536 = -25536. The text types arrive with number -1 whatever was sent. Type 0 carries its
// number and drops its text.
INSTANTIATE_TEST_SUITE_P(
    Types, ConfigItemTravel,
    ::testing::Values(ConfigCase{{"TracePath", 5, CONFIG_TEXT, 0, "C:\\TRACE"}, -1},
                      ConfigCase{{"SimulationPath", 11, CONFIG_TEXT_35, 12, std::string(300, 's')}, -1},
                      ConfigCase{{"IfhTrace", 10, CONFIG_INT16, 3, ""}, 3},
                      ConfigCase{{"IfhTrace", 10, CONFIG_INT16, -2, ""}, -2},
                      ConfigCase{{"Simulation", 12, CONFIG_INT32, 70000, ""}, 4464},
                      ConfigCase{{"UbattHandling", 3, CONFIG_INT32, 40000, ""}, -25536},
                      ConfigCase{{std::string(40, 'N'), 99, 0, 5, "no text travels"}, 5}));

TEST(TelegramItems, ConfigBlockBytes)
{
    TelegramPtr tm(tmNew(0, kTmValue, 13));
    ASSERT_TRUE(appendConfigItem(tm.get(), {"IfhTrace", 10, CONFIG_INT16, 3, ""}));
    ASSERT_TRUE(tmBuild(tm.get()));
    const Bytes wire = bytesOf(tm.get());
    // The config block is the last 12 bytes: the six-byte head of a type-9 item with subtype 1 and
    // length 6, then id 10, the config type as written on the wire, and the number 3, each as two
    // little-endian bytes.
    const Bytes block(wire.end() - 12, wire.end());
    EXPECT_EQ(block, (Bytes{9, 0, 1, 0, 6, 0, 10, 0, 55, 0, 3, 0}));
}

// A config item needs a name text, then a six-byte typed block, and for a text type a following
// text. Any shortfall makes readConfigItem fail and keeps the caller's item, which is checked
// through its name "kept".
TEST(TelegramItems, HalfConfigItemsDoNotRead)
{
    const ConfigItem before{"kept", 1, CONFIG_INT16, 1, ""};
    struct Case {
        const char* what;
        Bytes body;
        std::uint16_t lastError;
    };
    const Bytes name = rawItem(7, 0, 9, {'I', 'f', 'h', 'T', 'r', 'a', 'c', 'e', 0});
    auto with = [&](const Bytes& more) {
        Bytes body = name;
        body.insert(body.end(), more.begin(), more.end());
        return body;
    };
    // The four-byte block is read successfully by the core, so the last error stays TM_OK and only
    // the config reader refuses it. The two cut-off cases end at the last item and report
    // TM_ERR_NO_ITEM.
    const Case cases[] = {
        {"name without its block", name, TM_ERR_NO_ITEM},
        {"block of four bytes", with(rawItem(9, 1, 4, {10, 0, 55, 0})), TM_OK},
        {"text type without its text", with(rawItem(9, 1, 6, {5, 0, 19, 0, 0xFF, 0xFF})), TM_ERR_NO_ITEM},
    };
    for (const Case& c : cases) {
        // The header claims three items however many the body holds, because the item count does
        // not limit reading.
        TelegramPtr in = parse(rawTelegram(3, c.body));
        ASSERT_TRUE(tmGetHeader(in.get(), nullptr, nullptr, nullptr, nullptr));
        ConfigItem item = before;
        EXPECT_FALSE(readConfigItem(in.get(), item)) << c.what;
        EXPECT_EQ(tmGetLastError(in.get()), c.lastError) << c.what;
        EXPECT_EQ(item.name, "kept") << c.what;
    }
}

// Unlike the wire, a record holds the full 32-bit number, so 70000 and -3 come back unchanged, and
// the text type keeps both its number -1 and its text.
TEST(TelegramItems, ConfigItemsAndRecords)
{
    const ConfigItem text{"TracePath", 5, CONFIG_TEXT, -1, "C:\\TRACE"};
    const ConfigItem small{"IfhTrace", 10, CONFIG_INT16, -3, ""};
    const ConfigItem large{"Simulation", 12, CONFIG_INT32, 70000, ""};
    for (const ConfigItem& item : {text, small, large}) {
        const IfhConfigRecord record = toConfigRecord(item);
        EXPECT_EQ(configName(record), item.name);
        const ConfigItem back = toConfigItem(record);
        EXPECT_EQ(back.name, item.name);
        EXPECT_EQ(back.id, item.id);
        EXPECT_EQ(back.type, item.type);
        EXPECT_EQ(back.number, item.number);
        EXPECT_EQ(back.text, item.text);
    }
}

}
}
