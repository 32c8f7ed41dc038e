#include "platform/ini/IniFile.h"
#include "platform/ini/LockedIni.h"
#include "platform/ini/UndoRecord.h"
#include "platform/ini/WriteFailure.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Deadline.h"

#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace ini = kit::ini;
using kit::test::readFile;
using kit::test::ScopedEnv;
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
        {"value that reads the same", "[A]\nk = v \n", "A", "k", "v", "[A]\nk = v \n"},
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

// A file without write permission is read-only for root as well; the kernel
// follows links, and the new file goes beside the file it replaces; a dangling
// link names no file to create.
TEST_F(IniFileTest, ReadOnlyFilesAndLinks)
{
    std::filesystem::create_directory(folder / "elsewhere");
    const auto target = folder / "elsewhere" / "target.ini";
    writeFile(target, "[A]\r\nk=1\r\n");
    const auto link = folder / "link.ini";
    std::filesystem::create_symlink(target, link);
    const auto dangling = folder / "dangling.ini";
    std::filesystem::create_symlink(folder / "elsewhere" / "missing.ini", dangling);
    const auto readOnly = folder / "readonly.ini";
    writeFile(readOnly, "[A]\r\nk=1\r\n");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);

    struct Case {
        std::filesystem::path file;
        bool written;
    };
    const Case cases[] = {{link, true}, {dangling, false}, {readOnly, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ini::write(c.file, "A", "k", "2"), c.written) << c.file;
        EXPECT_EQ(ini::write(c.file, "B", "new", "3"), c.written) << c.file;
        EXPECT_EQ(ini::deleteKey(c.file, "A", "k"), c.written) << c.file;
    }
    EXPECT_EQ(readFile(target), "[A]\r\n[B]\r\nnew=3\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere" / "missing.ini"));
    EXPECT_EQ(readFile(readOnly), "[A]\r\nk=1\r\n");
}

// A refused change says why, as far as a user can act on it; the next change
// that succeeds says nothing.
TEST_F(IniFileTest, RefusedChangesSayWhy)
{
    const auto readOnly = folder / "readonly.ini";
    writeFile(readOnly, "[A]\r\nk=1\r\n[B]\r\n");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    ASSERT_TRUE(ini::write(file, "A", "k", "1"));

    struct Case {
        const char* label;
        std::function<bool()> change;
        ini::WriteFailure why;
    };
    const Case cases[] = {
        {"write into a read-only file", [&] { return ini::write(readOnly, "A", "k", "2"); }, ini::WriteFailure::ReadOnlyFile},
        {"a changed key succeeds", [&] { return ini::write(file, "A", "k", "2"); }, ini::WriteFailure::None},
        {"key removed from a read-only file", [&] { return ini::deleteKey(readOnly, "A", "k"); }, ini::WriteFailure::ReadOnlyFile},
        {"a line a value would inject", [&] { return ini::write(file, "A", "k", "2\r\n[X]"); }, ini::WriteFailure::Other},
        {"section removed from a read-only file", [&] { return ini::deleteSection(readOnly, "B"); }, ini::WriteFailure::ReadOnlyFile},
        {"a removed key succeeds", [&] { return ini::deleteKey(file, "A", "k"); }, ini::WriteFailure::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.change(), c.why == ini::WriteFailure::None) << c.label;
        EXPECT_EQ(ini::lastWriteFailure(), c.why) << c.label;
    }
    EXPECT_EQ(readFile(readOnly), "[A]\r\nk=1\r\n[B]\r\n");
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

// Keys added to sections further up, between blank lines, comments and an
// open last line: what the process remembers of the layout must read as a
// fresh parse of the file does, and the bytes must be those of one write at a
// time.
TEST_F(IniFileTest, KeysAddedAboveOtherSectionsReadAsAFreshParse)
{
    writeFile(file, "[A]\r\na0=x\r\n\r\n; note\r\n[B]\r\n\r\n[C]\r\nc0 = \"q\" \r\nopen=end");
    // New keys go behind a section's last line that is not blank.
    const std::string top = "[A]\r\na0=x\r\n\r\n; note\r\n";
    std::string a;
    std::string b;
    for (int i = 1; i <= 40; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_TRUE(ini::write(file, "a", "a" + n, "v" + n));
        ASSERT_TRUE(ini::write(file, "B", "b" + n, "w" + n));
        a += "a" + n + "=v" + n + "\r\n";
        b += "b" + n + "=w" + n + "\r\n";
    }
    ASSERT_EQ(readFile(file), top + a + "[B]\r\n" + b + "\r\n[C]\r\nc0 = \"q\" \r\nopen=end");
    // From memory, then from a copy the process has never seen.
    const std::filesystem::path copy = folder / "copy.ini";
    writeFile(copy, readFile(file));
    for (const auto& f : {file, copy}) {
        for (int i = 0; i <= 40; ++i)
            EXPECT_EQ(ini::read(f, "A", "a" + std::to_string(i)), i == 0 ? "x" : "v" + std::to_string(i));
        EXPECT_EQ(ini::read(f, "b", "B17"), "w17");
        EXPECT_EQ(ini::read(f, "C", "c0"), "q");
        EXPECT_EQ(ini::read(f, "C", "open"), "end");
        EXPECT_EQ(ini::keyNames(f, "B").size(), 40u);
    }
    // Changing and deleting behind the added keys still hits the right bytes.
    ASSERT_TRUE(ini::write(file, "C", "c0", "changed"));
    ASSERT_TRUE(ini::deleteKey(file, "B", "b40"));
    ASSERT_TRUE(ini::write(file, "A", "a41", "v41"));
    EXPECT_EQ(readFile(file), top + a + "a41=v41\r\n[B]\r\n" + b.substr(0, b.size() - 9)
                                  + "\r\n[C]\r\nc0 =changed\r\nopen=end");
}

TEST_F(IniFileTest, FoldersAreNoFiles)
{
    EXPECT_EQ(ini::read(folder.path(), "A", "k"), std::nullopt);
    EXPECT_FALSE(ini::write(folder.path(), "A", "k", "v"));
    EXPECT_FALSE(ini::write(folder / "no" / "such.ini", "A", "k", "v"));
}

TEST_F(IniFileTest, EmptySectionNamesAreNotListed)
{
    writeFile(file, "[A]\r\na=1\r\n[]\r\nk=1\r\n[  ]\r\n[B]\r\n");
    EXPECT_EQ(ini::sectionNames(file), (std::vector<std::string>{"A", "B"}));
    // The keys below "[]" belong to no listed section.
    EXPECT_EQ(ini::read(file, "A", "k"), std::nullopt);
    EXPECT_EQ(ini::keyNames(file, "A"), std::vector<std::string>{"a"});
}

TEST_F(IniFileTest, ByteOrderMarkIsNoPartOfTheFirstLine)
{
    const std::string bom = "\xEF\xBB\xBF";
    writeFile(file, bom + "[A]\r\nk=1\r\n[B]\r\n");
    EXPECT_EQ(ini::read(file, "A", "k"), "1");
    EXPECT_EQ(ini::sectionNames(file), (std::vector<std::string>{"A", "B"}));

    ASSERT_TRUE(ini::write(file, "a", "k", "2"));
    ASSERT_TRUE(ini::write(file, "A", "j", "3"));
    EXPECT_EQ(readFile(file), bom + "[A]\r\nk=2\r\nj=3\r\n[B]\r\n");
    ASSERT_TRUE(ini::deleteSection(file, "A"));
    EXPECT_EQ(readFile(file), bom + "[B]\r\n");

    // A mark before a blank line or a comment; a mark alone.
    writeFile(file, bom + "; note\r\n[A]\r\nk=1\r\n");
    EXPECT_EQ(ini::read(file, "A", "k"), "1");
    writeFile(file, bom);
    ASSERT_TRUE(ini::write(file, "A", "k", "1"));
    EXPECT_EQ(readFile(file), bom + "[A]\r\nk=1\r\n");
    // Only at the very start does it count as a mark.
    writeFile(file, "[A]\r\n" + bom + "[B]\r\nk=1\r\n");
    EXPECT_EQ(ini::read(file, "B", "k"), std::nullopt);
}

TEST_F(IniFileTest, NamesFoldTheLettersOfWindows1252)
{
    // Windows-1252: \xC4 \xC9 \xD6 \xDC upper, \xE4 \xE9 \xF6 \xFC lower; \x8A/\x9A S caron, \x8C/\x9C OE,
    // \x8E/\x9E Z caron, \x9F/\xFF Y diaeresis; \xD7 and \xF7 are the multiplication and division signs,
    // \xDF sharp s has no upper case here.
    writeFile(file,
        "[M\xDCLLER]\r\nK\xC4SE=1\r\n"
        "[\x8A\x8C\x8E\x9F \xC0\xDE]\r\nk=2\r\n"
        "[\xD7]\r\nk=3\r\n"
        "[\xDF]\r\nk=4\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"m\xFCller", "k\xE4se", "1"},
        {"M\xFCLLER", "K\xC4sE", "1"},
        {"\x9A\x9C\x9E\xFF \xE0\xFE", "K", "2"},
        {"\xD7", "k", "3"},
        {"\xF7", "k", std::nullopt},
        {"\xDF", "k", "4"},
        {"\x8A", "k", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::read(file, c.section, c.key), c.value) << c.section << "/" << c.key;

    writeFile(file, "[M\xDCLLER]\r\nk=1\r\n[m\xFCller]\r\nj=2\r\n");
    EXPECT_EQ(ini::sectionNames(file), std::vector<std::string>{"M\xDCLLER"});
    ASSERT_TRUE(ini::write(file, "m\xFCller", "K", "5"));
    EXPECT_EQ(readFile(file), "[M\xDCLLER]\r\nk=5\r\n[m\xFCller]\r\nj=2\r\n");
    ASSERT_TRUE(ini::deleteSection(file, "M\xFClLER"));
    EXPECT_EQ(readFile(file), "");
}

namespace {

// The longest file name whose hidden temporary name (".<name>.tmp") the
// folder cannot hold.
std::string nameTooLongForATemporaryFile(const std::filesystem::path& folder)
{
    const long max = pathconf(folder.c_str(), _PC_NAME_MAX);
    return std::string(static_cast<std::size_t>(max > 0 ? max : 255) - 3, 'n');
}

struct stat statusOf(const std::filesystem::path& file)
{
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status;
}

bool later(const timespec& a, const timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

}

// Where no temporary file can be made beside the file, the file is rewritten
// in place, as the Windows profile functions always do.
TEST_F(IniFileTest, RewritesInPlaceWhereNoTemporaryFileCanBeMade)
{
    const auto longName = folder / nameTooLongForATemporaryFile(folder.path());
    const auto readOnly = folder / "bin" / "corvane.ini";
    std::filesystem::create_directory(folder / "bin");
    const bool root = geteuid() == 0;

    for (const auto& target : {longName, readOnly}) {
        const std::string label = target == longName ? "long name" : "read-only folder";
        writeFile(target, "[A]\r\nk=1\r\n[User]\r\nx=1\r\n[B]\r\nb=1\r\n");
        ASSERT_TRUE(ini::write(target, "C", "c", "3")) << label;
        // Set in the future, so that only a write that moves it on passes.
        const timespec future[2] = {{0, UTIME_OMIT}, {time(nullptr) + 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, target.c_str(), future, 0), 0);
        const struct stat before = statusOf(target);
        ASSERT_EQ(ini::read(target, "A", "k"), "1");
        if (target == readOnly) {
            ASSERT_EQ(chmod(target.parent_path().c_str(), 0555), 0);
            if (root) {
                // Root writes into any folder; the long name stands for it.
                ASSERT_EQ(chmod(target.parent_path().c_str(), 0755), 0);
                continue;
            }
        }

        EXPECT_TRUE(ini::write(target, "A", "k", "22")) << label;
        EXPECT_TRUE(ini::deleteSection(target, "User")) << label;
        EXPECT_TRUE(ini::deleteKey(target, "B", "b")) << label;
        EXPECT_EQ(readFile(target), "[A]\r\nk=22\r\n[B]\r\n[C]\r\nc=3\r\n") << label;
        EXPECT_EQ(ini::read(target, "a", "K"), "22") << label;
        EXPECT_EQ(ini::read(target, "User", "x"), std::nullopt) << label;

        const struct stat after = statusOf(target);
        EXPECT_EQ(after.st_ino, before.st_ino) << label;
        // Readers that keep the file's text compare its time: it must move on.
        EXPECT_TRUE(later(after.st_mtim, before.st_mtim)) << label;
        ASSERT_EQ(chmod(target.parent_path().c_str(), 0755), 0);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bin", longName.filename().string()}));
}

// A file whose lock another holder keeps is a read or write failure after
// the configured wait, and meanwhile the other files stay usable.
TEST_F(IniFileTest, LockHeldElsewhereEndsTheWaitAtItsDeadline)
{
    using namespace std::chrono;
    ScopedEnv wait("KIT_INI_LOCK_WAIT_MS", "400");
    writeFile(file, "[A]\r\nk=1\r\n");
    const auto other = folder / "other.ini";
    writeFile(other, "[A]\r\nk=2\r\n");

    // Another holder: its own open file description of the file.
    const int holder = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &range), 0);
    // Lets a wait without end come to an end, so that the test fails instead of hanging.
    std::atomic<bool> done{false};
    std::thread release([&] {
        kit::test::waitFor([&] { return done.load(); }, milliseconds(5000), milliseconds(50));
        ::close(holder);
    });

    auto start = steady_clock::now();
    EXPECT_FALSE(ini::write(file, "A", "k", "9"));
    auto waited = steady_clock::now() - start;
    EXPECT_GE(waited, milliseconds(400));
    EXPECT_LT(waited, milliseconds(2500));

    start = steady_clock::now();
    EXPECT_EQ(ini::read(file, "A", "k"), std::nullopt);
    EXPECT_LT(steady_clock::now() - start, milliseconds(2500));

    // While one thread waits, another reads and writes other files.
    wait.set(std::to_string(kit::test::deadline(milliseconds(1500))));
    std::atomic<bool> waiting{true};
    std::thread writer([&] {
        ini::write(file, "A", "k", "8");
        waiting = false;
    });
    // The writer has opened the file, next to the holder, and waits for its lock.
    const auto openedTwice = [&] {
        int descriptors = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            descriptors += std::filesystem::read_symlink(entry.path(), error) == std::filesystem::canonical(file);
        }
        return descriptors >= 2;
    };
    while (waiting && !openedTwice())
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(ini::read(other, "A", "k"), "2");
    EXPECT_TRUE(ini::write(other, "A", "k", "3"));
    EXPECT_TRUE(waiting);
    writer.join();

    done = true;
    release.join();
    EXPECT_EQ(readFile(file), "[A]\r\nk=1\r\n");
    EXPECT_TRUE(ini::write(file, "A", "k", "7"));
    EXPECT_EQ(readFile(file), "[A]\r\nk=7\r\n");
}

// What a writer killed half way through a change inside the file leaves: its
// record, and the file as the change left it, or as someone else wrote it
// since. The next access puts the old bytes back only in the first case.
TEST_F(IniFileTest, UndoRecordPutsBackOnlyWhatTheInterruptedChangeLeft)
{
    const auto records = folder / "run";
    std::filesystem::create_directory(records);
    std::filesystem::permissions(records, std::filesystem::perms::owner_all);
    ScopedEnv undoDir("KIT_INI_UNDO_DIR", records.string());
    const std::string old = "[A]\r\nk=1\r\n[B]\r\nb=1\r\n";
    const std::string longer = "[A]\r\nk=22222\r\n[B]\r\nb=1\r\n";
    const std::string shorter = "[A]\r\nk=2\r\n";
    const std::string added = "[C]\r\nc=3\r\n";
    struct Case {
        const char* label;
        std::size_t from;     // where the change starts: 0 a rewrite, the old size an append
        std::string next;     // what it writes there
        std::string left;     // the file as the record is found
        bool putBack;
    };
    const Case cases[] = {
        {"rewrite stopped half way", 0, longer, longer.substr(0, 7) + old.substr(7), true},
        {"rewrite stopped beyond the old end", 0, longer, longer.substr(0, old.size() + 2), true},
        {"shorter text written, not yet cut", 0, shorter, shorter + old.substr(shorter.size()), true},
        {"nothing written yet", 0, longer, old, true},
        {"append stopped half way", old.size(), added, old + added.substr(0, 6), true},
        {"rewrite complete", 0, shorter, shorter, false},
        {"append complete", old.size(), added, old + added, false},
        {"another writer added a key", 0, longer, longer.substr(0, 7) + old.substr(7) + "other=1\r\n", false},
        {"another writer changed what the rewrite had not reached", 0, longer, longer.substr(0, 7) + "[B]\r\nb=9\r\n",
         false},
        {"another writer removed a line", 0, shorter, "[B]\r\nb=1\r\n", false},
        {"another writer wrote after a half append", old.size(), added, old + added.substr(0, 6) + "\r\nx=1\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(file, old);
        {
            const ini::UniqueFd fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
            ASSERT_TRUE(ini::UndoRecord::keep(fd.get(), statusOf(file), static_cast<off_t>(c.from),
                                              std::string_view(old).substr(c.from), c.next));
        }
        writeFile(file, c.left);

        ini::sectionNames(file);
        EXPECT_EQ(readFile(file), c.putBack ? old : c.left);
        EXPECT_TRUE(std::filesystem::is_empty(records));
    }
}

// Where the file's file system keeps no attribute, records are found by the
// file's identity, so two of one file can wait: changes that did not wait
// for each other (a file system without locks). Both are settled.
TEST_F(IniFileTest, TwoRecordsOfAFileWithoutAttributesAreBothSettled)
{
    writeFile(file, "[A]\r\nk=1\r\n");
    if (::setxattr(file.c_str(), "user.corvane-test", "1", 1, 0) == 0 || errno != EOPNOTSUPP)
        GTEST_SKIP() << "the file system keeps attributes (see the _no_user_attributes run)";
    const auto records = folder / "run";
    std::filesystem::create_directory(records);
    std::filesystem::permissions(records, std::filesystem::perms::owner_all);
    ScopedEnv undoDir("KIT_INI_UNDO_DIR", records.string());
    const std::string old = readFile(file);
    const std::string first = "[A]\r\nk=1\r\n[B]\r\nb=1\r\n";
    const std::string second = "[A]\r\nk=22222\r\n";
    {
        const ini::UniqueFd fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
        ASSERT_TRUE(ini::UndoRecord::keep(fd.get(), statusOf(file), 0, old, first));
        ASSERT_TRUE(ini::UndoRecord::keep(fd.get(), statusOf(file), 0, old, second));
    }
    writeFile(file, second.substr(0, 8) + old.substr(8));

    EXPECT_EQ(ini::read(file, "A", "k"), "1");
    EXPECT_EQ(readFile(file), old);
    EXPECT_TRUE(std::filesystem::is_empty(records));
}

namespace {

std::size_t entriesIn(const char* folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}

// A lock wait that is given up leaves neither a thread nor a descriptor.
TEST_F(IniFileTest, GivenUpLockWaitsLeaveNothingBehind)
{
    writeFile(file, "[A]\r\nk=1\r\n");
    const ini::UniqueFd holder(::open(file.c_str(), O_RDWR | O_CLOEXEC));
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(holder.get(), F_OFD_SETLK, &range), 0);
    ScopedEnv wait("KIT_INI_LOCK_WAIT_MS", "1");
    const std::size_t threads = entriesIn("/proc/self/task");
    const std::size_t descriptors = entriesIn("/proc/self/fd");
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(ini::read(file, "A", "k"));
    EXPECT_EQ(entriesIn("/proc/self/task"), threads);
    EXPECT_EQ(entriesIn("/proc/self/fd"), descriptors);
}
