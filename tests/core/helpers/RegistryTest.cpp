/*
 * Writes a REGEDIT4 text file into a temporary folder, opens it as a kit::RegistryFile and runs
 * RegReadString, RegReadDword and RegDeleteSubKey against it. Keys and value names match without
 * regard to case. A missing key, value or file reads as std::nullopt. Deleting refuses a missing
 * parent or sub-key, an empty name and a key that still holds sub-keys.
 */
#include "core/helpers/Registry.h"

#include "platform/registry/RegistryFile.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using quilmar::RegDeleteSubKey;
using quilmar::RegReadDword;
using quilmar::RegReadString;

namespace {

// Key path under HKEY_LOCAL_MACHINE that the fixture's sections sit below; each check appends a
// Corvane sub-key to it.
const QString driver = "SOFTWARE\\VECTOR\\CANDriver 1.0\\Software";

class RegistryHelpers : public testing::Test {
protected:
    void SetUp() override
    {
        // Corvane0 holds DWORD, string, empty, non-ASCII and binary values, Corvane1 a text that
        // looks like a number, and Corvane2 only a child key, so deleting can be tried on a key
        // that has sub-keys.
        kit::test::writeFile(file,
            "REGEDIT4\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane0]\r\n"
            "\"hwChannel\"=dword:0000005e\r\n"
            "\"hwType\"=dword:ffffffff\r\n"
            "\"nine\"=\"123456789\"\r\n"
            "\"ten\"=\"1234567890\"\r\n"
            "\"empty\"=\"\"\r\n"
            "\"umlaut\"=\"Gr\xF6\xDF" "e\"\r\n"
            "\"blob\"=hex:5e,00,00,00\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane1]\r\n"
            "\"hwChannel\"=\"94\"\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane2\\Sub]\r\n"
            "\"x\"=\"1\"\r\n");
    }

    kit::test::TempFolder folder;
    std::filesystem::path file = folder / "registry.reg";
    kit::RegistryFile registry {file};
};

struct StringCase {
    const char* key;
    const char* name;
    std::optional<const char*> expected;
};

TEST_F(RegistryHelpers, StringReads)
{
    // The nine- and ten-character texts mark a length limit: nine characters read back, ten give
    // std::nullopt. A DWORD converts to its unsigned decimal text, so ffffffff reads as
    // 4294967295, while a binary value reads as nothing.
    const StringCase cases[] = {
        {"Corvane1", "hwChannel", "94"},
        {"CORVANE1", "HWCHANNEL", "94"},
        {"Corvane0", "nine", "123456789"},
        {"Corvane0", "ten", std::nullopt},
        {"Corvane0", "empty", ""},
        {"Corvane0", "umlaut", "Größe"},
        {"Corvane0", "hwChannel", "94"}, // a DWORD reads as its decimal text, not "^"
        {"Corvane0", "hwType", "4294967295"},
        {"Corvane0", "blob", std::nullopt},
        {"Corvane0", "missing", std::nullopt},
        {"Corvane9", "hwChannel", std::nullopt},
    };
    for (const StringCase& c : cases) {
        const auto value = RegReadString(registry, driver + "\\" + c.key, c.name);
        if (c.expected) {
            EXPECT_EQ(value, std::optional<QString>(QString::fromUtf8(*c.expected))) << c.key << " " << c.name;
        } else {
            EXPECT_EQ(value, std::nullopt) << c.key << " " << c.name;
        }
    }
}

TEST_F(RegistryHelpers, DwordReads)
{
    EXPECT_EQ(RegReadDword(registry, driver + "\\Corvane0", "hwChannel"), 94);
    // The same ffffffff value reads here as -1, so RegReadDword returns the 32 bits as a signed
    // int.
    EXPECT_EQ(RegReadDword(registry, driver + "\\Corvane0", "hwType"), -1);
    EXPECT_EQ(RegReadDword(registry, driver + "\\Corvane1", "hwChannel"), std::nullopt) << "a text is no number";
    EXPECT_EQ(RegReadDword(registry, driver + "\\Corvane0", "blob"), std::nullopt);
    EXPECT_EQ(RegReadDword(registry, driver + "\\Corvane0", "missing"), std::nullopt);
    EXPECT_EQ(RegReadDword(registry, driver + "\\Corvane7", "hwType"), std::nullopt);
}

TEST_F(RegistryHelpers, DeleteSubKey)
{
    EXPECT_FALSE(RegDeleteSubKey(registry, "SOFTWARE\\Nothing", "Corvane0")) << "parent missing";
    EXPECT_FALSE(RegDeleteSubKey(registry, driver, "Corvane5")) << "sub-key missing";
    // Refused because Corvane2 still has its Sub child; the check below shows the refusal left
    // that child in place.
    EXPECT_FALSE(RegDeleteSubKey(registry, driver, "Corvane2")) << "has sub-keys";
    EXPECT_FALSE(RegDeleteSubKey(registry, driver, "")) << "no name";
    EXPECT_TRUE(registry.keyExists(driver.toStdString() + "\\Corvane2\\Sub"));

    // The lowercase name still matches Corvane0, and the sibling Corvane1 keeps its values after
    // the delete.
    EXPECT_TRUE(RegDeleteSubKey(registry, driver, "corvane0"));
    EXPECT_FALSE(registry.keyExists(driver.toStdString() + "\\Corvane0"));
    EXPECT_EQ(RegReadString(registry, driver + "\\Corvane1", "hwChannel"), std::optional<QString>("94"));
    EXPECT_FALSE(RegDeleteSubKey(registry, driver, "Corvane0")) << "already gone";
}

TEST(RegistryHelpersWithoutFile, EverythingIsMissing)
{
    kit::RegistryFile registry("/nonexistent/registry.reg");
    EXPECT_EQ(RegReadString(registry, driver + "\\Corvane1", "hwChannel"), std::nullopt);
    EXPECT_EQ(RegReadDword(registry, driver + "\\Corvane0", "hwChannel"), std::nullopt);
    EXPECT_FALSE(RegDeleteSubKey(registry, driver, "Corvane0"));
}

}
