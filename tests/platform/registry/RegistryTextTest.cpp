/*
 * Tests RegistryText, which edits REGEDIT-style text in memory. It covers typed value lookup, key
 * existence through sub-keys, and removing and adding keys so that every other byte of the text
 * stays as it was. A sample built from parts feeds a parameterised table of reads and the removal
 * checks. A table of before, removed and registered texts checks that removing a key and adding it
 * again settles on one text that later rounds leave unchanged.
 */
#include "platform/registry/RegistryText.h"

#include <gtest/gtest.h>

using kit::RegistryText;
using kit::RegistryValue;
using Type = RegistryValue::Type;

namespace {

// The sample is built of parts so that a test can name what a removal keeps.
const std::string head = "REGEDIT4\r\n\r\n";
// Holds each value form the reader must tell apart: dword, escaped string, default value written
// as @, hex continued over a line whose quoted text must not count as a value, a value deleted by
// =-, and a commented-out line.
const std::string key0Block =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane0]\r\n"
    "\"hwChannel\"=dword:0000005e\r\n"
    "\"hwType\"=dword:0000000F\r\n"
    "\"Name\"=\"Kanal \\\"eins\\\" C:\\\\drv\"\r\n"
    "@=\"Vorgabe\"\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  \"03\"=\"not a value\",04\r\n"
    "\"Gone\"=\"x\"\r\n"
    "\"Gone\"=-\r\n"
    "; \"Comment\"=\"no\"\r\n"
    "\r\n";
// Holds a string value, a dword of nine hex digits, an unclosed string and a removal header; the
// line after that header must belong to no key. Its closing empty line is what removing key0 trims
// away.
const std::string middle =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane1]\r\n"
    "\"hwChannel\"=\"94\"\r\n"
    "\"Broken\"=dword:123456789\r\n"
    "\"Bad\"=\"open\r\n"
    "\r\n"
    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed]\r\n"
    "\"Ghost\"=\"x\"\r\n"
    "\r\n";
// Names key0 again, in lower case and later in the text, so the lookup of hwType must take this
// block's 0x15 over the earlier 0F.
const std::string key0LaterBlock =
    "[hkey_local_machine\\software\\vector\\candriver 1.0\\software\\corvane0]\r\n"
    "\"hwType\"=dword:00000015\r\n";
const std::string sample = head + key0Block + middle + key0LaterBlock;

const char* const key0 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane0";
// Differs from middle's header only in the letter case of its last part.
const char* const key1 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\CORVANE1";

// An empty type means the value must be missing; text is compared only for strings and number only
// for dwords.
struct ReadCase {
    const char* label;
    const char* key;
    const char* name;
    std::optional<Type> type; // nothing: missing
    const char* text;
    std::uint32_t number;
};

class RegistryTextRead : public testing::TestWithParam<ReadCase> {};

TEST_P(RegistryTextRead, FindsTypedValues)
{
    const ReadCase& c = GetParam();
    const RegistryText registry(sample);
    const auto value = registry.value(c.key, c.name);
    if (!c.type) {
        EXPECT_FALSE(value.has_value());
        return;
    }
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, *c.type);
    if (*c.type == Type::String) {
        EXPECT_EQ(value->text, c.text);
    }
    if (*c.type == Type::Dword) {
        EXPECT_EQ(value->number, c.number);
    }
}

// Each label becomes the test's name, so labels must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryTextRead, testing::Values(
    ReadCase {"Dword", key0, "hwChannel", Type::Dword, "", 94},
    ReadCase {"ValueNameIgnoresCase", key0, "HWCHANNEL", Type::Dword, "", 94},
    ReadCase {"LaterBlockOfTheSameKeyWins", key0, "hwType", Type::Dword, "", 0x15},
    ReadCase {"EscapedText", key0, "Name", Type::String, "Kanal \"eins\" C:\\drv", 0},
    ReadCase {"DefaultValue", key0, "", Type::String, "Vorgabe", 0},
    ReadCase {"HexIsKeptAsOther", key0, "Blob", Type::Other, "", 0},
    ReadCase {"ContinuationLineIsNoValue", key0, "03", std::nullopt, "", 0},
    ReadCase {"RemovedValue", key0, "Gone", std::nullopt, "", 0},
    ReadCase {"CommentIsNoValue", key0, "Comment", std::nullopt, "", 0},
    ReadCase {"TextValueKeyPathIgnoresCase", key1, "hwChannel", Type::String, "94", 0},
    ReadCase {"DwordOfMoreThanEightDigitsIsIgnored", key1, "Broken", std::nullopt, "", 0},
    ReadCase {"UnclosedTextIsIgnored", key1, "Bad", std::nullopt, "", 0},
    ReadCase {"LinesBelowARemovalHeaderBelongToNoKey", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed", "Ghost", std::nullopt, "", 0},
    ReadCase {"MissingKey", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Nothing", "hwChannel", std::nullopt, "", 0},
    ReadCase {"MissingValue", key0, "hwIndex", std::nullopt, "", 0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.label; });

// VECTOR has no block of its own yet exists because blocks lie below it; VEC is only a prefix of a
// path part and does not match, and a key named only by a removal header does not exist.
TEST(RegistryText, ParentsExistThroughTheirSubKeys)
{
    const RegistryText registry(sample);
    EXPECT_TRUE(registry.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR"));
    EXPECT_TRUE(registry.hasSubKeys("HKEY_LOCAL_MACHINE\\software\\vector"));
    EXPECT_TRUE(registry.keyExists(key0));
    EXPECT_FALSE(registry.hasSubKeys(key0));
    EXPECT_FALSE(registry.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\VEC"));
    EXPECT_FALSE(registry.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed"));
}

// The key's last block ends the text: the empty line before it goes with it.
TEST(RegistryText, RemovingAKeyRemovesAllItsBlocksAndKeepsEverythingElse)
{
    RegistryText registry(sample);
    // key0 has two blocks; both must go, with the CRLF closing middle, because the last one ended
    // the text.
    ASSERT_TRUE(registry.removeKey(key0));
    EXPECT_FALSE(registry.keyExists(key0));
    EXPECT_EQ(registry.text(), head + middle.substr(0, middle.size() - 2));
}

// Choosing the CAN interface removes the kit's channel registrations and the
// driver tool adds them again (addKey, as it writes them). A registration at
// the end of the file comes back byte for byte; one that stood before other
// keys comes back at the end, and from then on every choice leaves the file
// as it is.
TEST(RegistryText, RegisteringAKeyAgainLeavesTheFileAsItWas)
{
    // r is the header line, e an empty line, a and b two other keys, and k the key with its
    // values.
    const std::string r = "REGEDIT4\r\n";
    const std::string e = "\r\n";
    const std::string a = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"x\"=\"1\"\r\n";
    const std::string b = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\CORVANE5]\r\n"
                          "\"hwChannel\"=dword:0000005e\r\n";
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\CORVANE0";
    const std::string values = "\"hwChannel\"=dword:00000001\r\n\"hwType\"=dword:0000000f\r\n";
    const std::string k = "[" + key + "]\r\n" + values;
    const struct {
        const char* label;
        std::string before;
        std::string removed;
        std::string registered; // after the driver tool added the key again
    } cases[] = {
        {"last", r + e + a + e + b + e + k, r + e + a + e + b, r + e + a + e + b + e + k},
        {"last, empty lines after it", r + e + a + e + b + e + k + e + e, r + e + a + e + b + e + e,
         r + e + a + e + b + e + k + e + e},
        {"the only key", r + e + k, r + e + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software]\r\n",
         r + e + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software]\r\n" + e + k},
        {"first", r + e + k + e + a + e + b, r + e + a + e + b, r + e + a + e + b + e + k},
        {"first, empty lines at the end", r + e + k + e + a + e + b + e + e, r + e + a + e + b + e + e,
         r + e + a + e + b + e + k + e + e},
        {"in the middle", r + e + a + e + k + e + b, r + e + a + e + b, r + e + a + e + b + e + k},
        {"in the middle, empty line at the end", r + e + a + e + k + e + b + e, r + e + a + e + b + e,
         r + e + a + e + b + e + k + e},
        {"first and last", r + e + k + e + a + e + b + e + k, r + e + a + e + b, r + e + a + e + b + e + k},
        {"last, without a line end", r + e + a + e + b + e + k.substr(0, k.size() - 2), r + e + a + e + b,
         r + e + a + e + b + e + k},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryText registry(c.before);
        ASSERT_TRUE(registry.removeKey(key));
        EXPECT_EQ(registry.text(), c.removed);
        registry.addKey(key, values);
        EXPECT_EQ(registry.text(), c.registered);
        // Two more remove and add rounds must each reproduce the registered text, showing the text
        // has settled.
        for (int choice = 0; choice < 2; ++choice) {
            ASSERT_TRUE(registry.removeKey(key));
            registry.addKey(key, values);
            EXPECT_EQ(registry.text(), c.registered) << "choice " << choice;
        }
    }
}

// The three keys cover a key with sub-keys, an absent key and a key named only by a removal
// header; each removal is refused and the text stays byte for byte.
TEST(RegistryText, KeyWithSubKeysOrMissingKeyIsNotRemoved)
{
    RegistryText registry(sample);
    EXPECT_FALSE(registry.removeKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software"));
    EXPECT_FALSE(registry.removeKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Nothing"));
    EXPECT_FALSE(registry.removeKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed"));
    EXPECT_EQ(registry.text(), sample);
}

// A\B's parent A had no block of its own; after the removal a header for A is written in its
// place, ending in CRLF although the file uses LF.
TEST(RegistryText, ParentThatOnlyExistedThroughTheRemovedKeyStays)
{
    RegistryText registry(
        "REGEDIT4\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B]\n"
        "\"x\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\C]\n");
    ASSERT_TRUE(registry.removeKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B"));
    EXPECT_TRUE(registry.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\A"));
    EXPECT_EQ(registry.text(),
        "REGEDIT4\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\C]\n");
}

// A one-digit dword is accepted without a line end. K's parent is the root, so no parent header is
// written and the text becomes empty.
TEST(RegistryText, LastBlockWithoutLineEnd)
{
    RegistryText registry("[HKEY_LOCAL_MACHINE\\K]\r\n\"v\"=dword:1");
    ASSERT_TRUE(registry.value("HKEY_LOCAL_MACHINE\\K", "v").has_value());
    EXPECT_EQ(registry.value("HKEY_LOCAL_MACHINE\\K", "v")->number, 1u);
    ASSERT_TRUE(registry.removeKey("HKEY_LOCAL_MACHINE\\K"));
    EXPECT_EQ(registry.text(), "");
}

}
