#include "platform/ini/IniFile.h"

#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ini = kit::ini;
using kit::test::readFile;
using kit::test::TempFolder;
using kit::test::writeFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "test.ini";
};

const std::string kSample =
    "top=ignored\r\n"
    "[Main]\r\n"
    "Name = Quilmar \r\n"
    "; Hidden=comment\r\n"
    "quoted=\"  spaced  \"\r\n"
    "single='x'\r\n"
    "halfquote=\"x\r\n"
    "mixed=\"x'\r\n"
    "lonequote=\"\r\n"
    "empty=\r\n"
    "formula=a=b\r\n"
    "noequals\r\n"
    "name=second\r\n"
    "  [ Other ]  trailing\r\n"
    "key=other\r\n"
    "[main]\r\n"
    "late=only in the second Main\r\n"
    "[Bytes]\r\n"
    "umlaut=\xE4\xF6\xFC\x80\r\n";

}

TEST_F(IniFileTest, ReadsWithProfileRules)
{
    writeFile(file, kSample);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Main", "Name", "Quilmar"},
        {"MAIN", "name", "Quilmar"},       // any case, first key wins
        {" Main ", " Name ", "Quilmar"},   // names are trimmed
        {"Main", "quoted", "  spaced  "},
        {"Main", "single", "x"},
        {"Main", "halfquote", "\"x"},
        {"Main", "mixed", "\"x'"},
        {"Main", "lonequote", "\""},
        {"Main", "empty", ""},
        {"Main", "formula", "a=b"},
        {"Main", "Hidden", std::nullopt},  // comment
        {"Main", "; Hidden", std::nullopt},
        {"Main", "noequals", std::nullopt},
        {"Main", "top", std::nullopt},     // before any section
        {"Main", "late", std::nullopt},    // first section of the name wins
        {"other", "KEY", "other"},
        {"Bytes", "umlaut", "\xE4\xF6\xFC\x80"},
        {"Missing", "Name", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::read(file, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, MissingFileAndLfOnlyFile)
{
    EXPECT_EQ(ini::read(file, "A", "k"), std::nullopt);
    EXPECT_TRUE(ini::sectionNames(file).empty());
    EXPECT_TRUE(ini::keyNames(file, "A").empty());
    EXPECT_FALSE(std::filesystem::exists(file));

    writeFile(file, "[A]\nk=v\nl=w");
    EXPECT_EQ(ini::read(file, "a", "K"), "v");
    EXPECT_EQ(ini::read(file, "a", "l"), "w");
}

TEST_F(IniFileTest, WritesChangeOnlyWhatTheyMust)
{
    struct Case {
        const char* name;
        std::optional<std::string> before; // nothing: no file
        const char* section;
        const char* key;
        std::string value;
        std::string after;
    };
    const Case cases[] = {
        {"creates file", std::nullopt, "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"replaces value only", "; c\r\n[S]\r\nk = old \r\nx=1\n", "s", "K", "new", "; c\r\n[S]\r\nk =new\r\nx=1\n"},
        {"key spelling kept", "[Sec]\r\nKey=1\r\n", "SEC", "key", "2", "[Sec]\r\nKey=2\r\n"},
        {"key ends its section", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n", "A", "c", "3",
         "[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=2\r\n"},
        {"key after comment", "[A]\r\na=1\r\n; note\r\n[B]\r\n", "A", "c", "3", "[A]\r\na=1\r\n; note\r\nc=3\r\n[B]\r\n"},
        {"key after header only", "[A]\r\n[B]\r\n", "a", "c", "3", "[A]\r\nc=3\r\n[B]\r\n"},
        {"section at end", "[A]\r\na=1\r\n\r\n", "B", "b", "2", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"},
        {"unterminated last line, new key", "[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
        {"unterminated last line, new section", "[A]\r\na=1", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
        {"unterminated header", "[A]", "A", "b", "2", "[A]\r\nb=2\r\n"},
        {"lf-only file", "[A]\na=1\n", "A", "b", "2", "[A]\na=1\nb=2\r\n"},
        {"first of duplicates", "[A]\r\nk=1\r\nk=9\r\n[a]\r\nk=2\r\n", "A", "k", "3",
         "[A]\r\nk=3\r\nk=9\r\n[a]\r\nk=2\r\n"},
        {"first section of duplicates", "[A]\r\n[B]\r\n[a]\r\n", "A", "k", "3", "[A]\r\nk=3\r\n[B]\r\n[a]\r\n"},
        {"trimmed names", "", " A ", " k ", "v", "[A]\r\nk=v\r\n"},
        {"value kept as given", "", "A", "k", " \"q\" ", "[A]\r\nk= \"q\" \r\n"},
        {"windows-1252 bytes", "[A]\r\nx=\xFC\r\n", "A", "\xE4", "\x80\x81\xFF", "[A]\r\nx=\xFC\r\n\xE4=\x80\x81\xFF\r\n"},
        {"same value", "[A]\nk=v  \n", "A", "k", "v  ", "[A]\nk=v  \n"},
        {"empty value", "[A]\r\nk=v\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        if (c.before)
            writeFile(file, *c.before);
        EXPECT_TRUE(ini::write(file, c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(readFile(file), c.after) << c.name;
    }
}

TEST_F(IniFileTest, WrittenValuesReadBack)
{
    ASSERT_TRUE(ini::write(file, "A", "k", "\xE4\xF6\xFC\x80"));
    ASSERT_TRUE(ini::write(file, "A", "q", "'quoted'"));
    ASSERT_TRUE(ini::write(file, "B", "k", "  padded  "));
    EXPECT_EQ(ini::read(file, "a", "K"), "\xE4\xF6\xFC\x80");
    EXPECT_EQ(ini::read(file, "A", "q"), "quoted");
    EXPECT_EQ(ini::read(file, "B", "k"), "padded");

    for (const std::string value : {"  padded  ", "\"quoted\"", "'quoted'", "\"", "'x\"", "plain", "", "\t"}) {
        ASSERT_TRUE(ini::write(file, "C", "exact", ini::protectedValue(value)));
        EXPECT_EQ(ini::read(file, "C", "exact"), value);
    }
    EXPECT_EQ(ini::protectedValue("plain"), "plain");
}

TEST_F(IniFileTest, RefusesWritesThatWouldInjectLines)
{
    const std::string before = "[A]\r\nk=v\r\n";
    struct Case {
        std::string section;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"A", "k", "v\r\n[Evil]"},
        {"A", "k", "v\nx=1"},
        {"A", "k", "v\r"},
        {"A", "k\nx", "v"},
        {"A", "k\r", "v"},
        {"A]\r\n[B", "k", "v"},
        {"A]", "k", "v"},
        {"A\n", "k", "v"},
        {"A", "x=y", "v"},
        {"A", "[B]", "v"},
        {"A", ";k", "v"},
        {"A", " ", "v"},
        {"", "k", "v"},
    };
    writeFile(file, before);
    for (const auto& c : cases) {
        EXPECT_FALSE(ini::write(file, c.section, c.key, c.value)) << c.section << "/" << c.key << "/" << c.value;
        EXPECT_EQ(readFile(file), before);
    }
    const auto missing = folder / "missing.ini";
    EXPECT_FALSE(ini::write(missing, "A", "k", "a\nb"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(IniFileTest, ListsNamesOncePerName)
{
    writeFile(file, "x=1\r\n[One]\r\na=1\r\n;b=2\r\nA=3\r\nc\r\nd=4\r\n[two]\r\n[ONE]\r\ne=5\r\n[Three]\r\n");
    EXPECT_EQ(ini::sectionNames(file), (std::vector<std::string>{"One", "two", "Three"}));
    EXPECT_EQ(ini::keyNames(file, "one"), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(ini::keyNames(file, "two").empty());
    EXPECT_TRUE(ini::keyNames(file, "four").empty());
}

TEST_F(IniFileTest, DeletesSectionsAndKeys)
{
    writeFile(file, "; head\r\n[A]\r\nk=1\r\nK=2\r\nj=3\r\n\r\n[B]\r\nb=1\n[a]\r\nk=4\r\n[C]\r\nc=1");

    EXPECT_TRUE(ini::deleteKey(file, "a", "K"));
    EXPECT_EQ(readFile(file), "; head\r\n[A]\r\nj=3\r\n\r\n[B]\r\nb=1\n[a]\r\nk=4\r\n[C]\r\nc=1");
    EXPECT_FALSE(ini::deleteKey(file, "A", "k"));
    EXPECT_FALSE(ini::deleteKey(file, "Z", "k"));

    EXPECT_TRUE(ini::deleteKey(file, "C", "c"));
    EXPECT_EQ(readFile(file), "; head\r\n[A]\r\nj=3\r\n\r\n[B]\r\nb=1\n[a]\r\nk=4\r\n[C]\r\n");

    EXPECT_TRUE(ini::deleteSection(file, "A"));
    EXPECT_EQ(readFile(file), "; head\r\n[B]\r\nb=1\n[C]\r\n");
    EXPECT_EQ(ini::read(file, "A", "k"), std::nullopt);
    EXPECT_FALSE(ini::deleteSection(file, "A"));

    const auto missing = folder / "missing.ini";
    EXPECT_FALSE(ini::deleteSection(missing, "A"));
    EXPECT_FALSE(ini::deleteKey(missing, "A", "k"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(IniFileTest, ReplaceKeepsPermissionsLinksAndNoLitter)
{
    writeFile(file, "[A]\r\nk=1\r\n[B]\r\n");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const auto link = folder / "link.ini";
    std::filesystem::create_symlink(file.filename(), link);

    ASSERT_TRUE(ini::write(link, "A", "k", "2"));
    ASSERT_TRUE(ini::write(file, "A", "j", "3"));
    ASSERT_TRUE(ini::deleteKey(file, "A", "k"));

    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(file), "[A]\r\nj=3\r\n[B]\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"link.ini", "test.ini"}));
}

TEST_F(IniFileTest, SeesChangesMadeBehindItsBack)
{
    ASSERT_TRUE(ini::write(file, "A", "k", "1"));
    ASSERT_EQ(ini::read(file, "A", "k"), "1");

    // Replaced by another program with a file of the same size.
    const auto other = folder / "other.ini";
    writeFile(other, "[A]\r\nk=2\r\n");
    std::filesystem::rename(other, file);
    EXPECT_EQ(ini::read(file, "A", "k"), "2");
    ASSERT_TRUE(ini::write(file, "A", "j", "3"));
    EXPECT_EQ(readFile(file), "[A]\r\nk=2\r\nj=3\r\n");

    // Appended to in place by another program.
    std::ofstream(file, std::ios::binary | std::ios::app) << "m=4\r\n";
    EXPECT_EQ(ini::read(file, "A", "m"), "4");
    ASSERT_TRUE(ini::write(file, "A", "n", "5"));
    EXPECT_EQ(readFile(file), "[A]\r\nk=2\r\nj=3\r\nm=4\r\nn=5\r\n");

    // Removed.
    std::filesystem::remove(file);
    EXPECT_EQ(ini::read(file, "A", "k"), std::nullopt);
}

TEST_F(IniFileTest, LongSectionGrowsKeyByKey)
{
    // Many appends, across page boundaries, each readable at once.
    std::string expected = "[Log]\r\n";
    for (int i = 0; i < 600; ++i) {
        const std::string key = "Entry" + std::to_string(i);
        const std::string value = std::string(static_cast<std::size_t>(i % 37), 'x') + std::to_string(i);
        ASSERT_TRUE(ini::write(file, "Log", key, value));
        expected += key + "=" + value + "\r\n";
        ASSERT_EQ(ini::read(file, "log", key), value);
    }
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(ini::keyNames(file, "Log").size(), 600u);
    ASSERT_TRUE(ini::write(file, "Log", "Entry0", "changed"));
    EXPECT_EQ(ini::read(file, "Log", "Entry0"), "changed");
    EXPECT_EQ(ini::read(file, "Log", "Entry599"), std::string(7, 'x') + "599");
}

TEST_F(IniFileTest, FoldersAreNoFiles)
{
    EXPECT_EQ(ini::read(folder.path(), "A", "k"), std::nullopt);
    EXPECT_FALSE(ini::write(folder.path(), "A", "k", "v"));
    EXPECT_FALSE(ini::write(folder / "no" / "such.ini", "A", "k", "v"));
}
