/*
 * Builds a small tree of drive and share folders under a temporary root and checks how
 * kit::PathMapper turns Windows paths into native ones and back. Each existing component takes the
 * spelling found on disk regardless of case, missing components keep the spelling given, and a
 * path under no configured root maps to an empty result. Further tests cover names that are not
 * valid UTF-8, native and relative input, the longest root winning for the Windows form, roots
 * read from the machine configuration, and the program folder.
 */
#include "platform/paths/PathMapper.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;
using kit::PathMapper;
using kit::test::TempFolder;
using kit::test::writeFile;

namespace {

// SetUp makes the folders and empty files before each test; three spellings of the readme sit side
// by side in c/Data so a case-insensitive lookup has to choose among them.
class PathMapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"c/Corvane/Bin", "c/Data", "c/Prüfung", "share/Tools", "d/Other"})
            fs::create_directories(root / folder);
        for (const char* file : {"c/Corvane/Bin/corvane.ini", "c/Data/readme.TXT", "c/Data/README.txt",
                                 "c/Data/Readme.txt", "c/Prüfung/a.txt", "share/Tools/x.exe"})
            writeFile(root / file, "");
    }

    TempFolder root;
    // Roots are a drive given as "c", a UNC share and Z: for the native root; the cases reach the
    // c root through "C:" and "c:" alike.
    PathMapper mapper{{{"c", root / "c"}, {"\\\\Server\\Share", root / "share"}, {"Z:", "/"}}};
};

}

TEST_F(PathMapperTest, ResolvesWindowsPathsToExistingSpelling)
{
    struct Case {
        std::string windows;
        std::string native; // relative to the temporary root; "" for no mapping
    };
    // The cases show doubled and trailing separators ignored, "." and ".." resolved by name before
    // lookup with ".." stopping at the drive root, and a prefix that matches no root, or a share
    // name alone without its share, giving no mapping.
    const Case cases[] = {
        {"C:\\CORVANE\\BIN\\CORVANE.INI", "c/Corvane/Bin/corvane.ini"},
        {"c:/corvane/bin/Corvane.ini", "c/Corvane/Bin/corvane.ini"},
        {"C:\\\\Corvane\\\\\\Bin\\\\", "c/Corvane/Bin"},
        {"C:\\Corvane\\.\\Bin\\..\\bin\\corvane.ini", "c/Corvane/Bin/corvane.ini"},
        {"C:\\..\\..\\corvane", "c/Corvane"},
        {"C:", "c"},
        {"c:\\", "c"},
        {"C:\\Corvane\\Bin\\New.ini", "c/Corvane/Bin/New.ini"},
        {"C:\\corvane\\Missing\\Sub\\File.INI", "c/Corvane/Missing/Sub/File.INI"},
        {"C:\\data\\readme.txt", "c/Data/README.txt"},  // no exact spelling: first in sorted order
        {"C:\\Data\\readme.TXT", "c/Data/readme.TXT"},  // exact spelling wins
        {"C:\\Data\\Readme.txt", "c/Data/Readme.txt"},
        {"C:\\PRÜFUNG\\A.TXT", "c/Prüfung/a.txt"},
        {"\\corvane\\bin", "c/Corvane/Bin"},  // root of the current drive, taken as C:
        {"\\\\server\\SHARE\\tools\\X.EXE", "share/Tools/x.exe"},
        {"//Server/Share/Tools/", "share/Tools"},
        {"\\\\SERVER\\share", "share"},
        {"\\\\Server\\Share\\Tools\\new\\x", "share/Tools/new/x"},
        {"Q:\\x", ""},
        {"\\\\other\\Share\\x", ""},
        {"\\\\Server", ""},
    };
    for (const auto& c : cases) {
        // An empty expected string stands for no mapping and is compared as an empty path.
        const fs::path expected = c.native.empty() ? fs::path() : root / c.native;
        EXPECT_EQ(mapper.toNative(c.windows), expected) << c.windows;
    }
}

// A name that is not valid UTF-8 keeps its bytes in its escaped text, and
// the escaped text finds the file by them; valid names stay as they are.
TEST_F(PathMapperTest, NamesThatAreNotUtf8AreFoundByTheirBytes)
{
    // The escaped texts are the expected output of kit::escapedFileName, written out byte for
    // byte; the last name is valid UTF-8 and comes back unchanged.
    const struct {
        std::string bytes;
        std::string escaped;
    } cases[] = {
        {"Pr\xFC" "fung.ctl", "Pr\xEE\xBF\xBC" "fung.ctl"},
        {"a\xE4.ctl", "a\xEE\xBF\xA4.ctl"},
        {"\xC3", "\xEE\xBF\x83"},                // a sequence cut short
        {"\xC0\xAF", "\xEE\xBF\x80\xEE\xBE\xAF"}, // an overlong form
        {"\xED\xA0\x80", "\xEE\xBF\xAD\xEE\xBE\xA0\xEE\xBE\x80"}, // a surrogate
        {"Prüfung \xF0\x9F\x99\x82.ctl", "Prüfung \xF0\x9F\x99\x82.ctl"},
    };
    for (const auto& c : cases) {
        const std::string escaped = kit::escapedFileName(c.bytes);
        EXPECT_EQ(escaped, c.escaped) << c.bytes;
        writeFile(root / "c" / "Data" / c.bytes, c.bytes);
        // Both spellings of the folder must reach the file stored under the raw bytes, so the
        // escaped text finds the file it came from.
        EXPECT_EQ(mapper.toNative("C:\\Data\\" + escaped), root / "c" / "Data" / c.bytes) << c.bytes;
        EXPECT_EQ(mapper.toNative("C:\\DATA\\" + escaped), root / "c" / "Data" / c.bytes) << c.bytes;
    }
}

// A path names the same bytes before and after its file is made: a missing
// component, last or not, is named by the bytes of its escaped text.
TEST_F(PathMapperTest, MissingNamesThatAreNotUtf8KeepTheirBytes)
{
    const auto escaped = [](const std::string& bytes) { return kit::escapedFileName(bytes); };
    // This folder exists beforehand, so the second case goes through an existing non-UTF-8 folder
    // while the third creates its folder itself.
    fs::create_directories(root / "c" / "Data" / "Ordner \xE4");
    const struct {
        std::string windows;
        std::string native; // relative to the temporary root
    } cases[] = {
        {"C:\\Data\\" + escaped("A\xE4\xFF_.prt"), "c/Data/A\xE4\xFF_.prt"},
        {"C:\\DATA\\" + escaped("Ordner \xE4") + "\\" + escaped("A\xE4\xFF.ctl"), "c/Data/Ordner \xE4/A\xE4\xFF.ctl"},
        {"C:\\Data\\" + escaped("Neu \xFC") + "\\" + escaped("\xC0\xAF.prt"), "c/Data/Neu \xFC/\xC0\xAF.prt"},
        {"C:\\Data\\" + escaped("Pr\xFC" "fung ") + "\xF0\x9F\x99\x82\\x", "c/Data/Pr\xFC" "fung \xF0\x9F\x99\x82/x"},
    };
    for (const auto& c : cases) {
        // Mapped once before the file exists and once after; equal results mean the file made from
        // the first answer is found again by the same Windows path.
        const fs::path before = mapper.toNative(c.windows);
        EXPECT_EQ(before, root / c.native) << c.native;
        fs::create_directories(before.parent_path());
        writeFile(before, "");
        EXPECT_EQ(mapper.toNative(c.windows), before) << c.native;
    }
}

TEST_F(PathMapperTest, NativeAndRelativePathsAreResolvedForCase)
{
    // A native absolute path is still corrected for case and its ".." removed.
    EXPECT_EQ(mapper.toNative((root / "C/CORVANE/bin/../BIN/x.ini").string()), root / "c/Corvane/Bin/x.ini");

    // Relative input resolves against the working folder and stays relative; the working folder is
    // set back at the end so later tests see the original one.
    const auto before = fs::current_path();
    fs::current_path(root / "c");
    EXPECT_EQ(mapper.toNative("corvane\\BIN\\Corvane.INI"), fs::path("Corvane/Bin/corvane.ini"));
    EXPECT_EQ(mapper.toNative("..\\c\\DATA"), fs::path("../c/Data"));
    fs::current_path(before);
}

TEST_F(PathMapperTest, WindowsFormGoesThroughTheLongestRoot)
{
    // D:'s folder lies inside C:'s and Z: is "/", so paths under root fall under several roots;
    // the cases expect the longest matching folder to win and a trailing slash on a folder not to
    // matter.
    const PathMapper nested({{"C:", root / "c"}, {"D:", root / "c/Corvane/"}, {"Z:", "/"}});
    struct Case {
        fs::path native;
        std::string windows;
    };
    const Case cases[] = {
        {root / "c/Data/README.txt", "C:\\Data\\README.txt"},
        {root / "c", "C:\\"},
        {root / "c/", "C:\\"},
        {root / "c/Corvane/Bin/corvane.ini", "D:\\Bin\\corvane.ini"},
        {root / "c/Corvane", "D:\\"},
        {root / "c/./Data/../Data", "C:\\Data"},
        {"/etc/passwd", "Z:\\etc\\passwd"},
        {"/", "Z:\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nested.toWindows(c.native), c.windows) << c.native;

    EXPECT_EQ(mapper.toWindows(root / "share/Tools/x.exe"), "\\\\Server\\Share\\Tools\\x.exe");
    EXPECT_EQ(mapper.toWindows(root / "share"), "\\\\Server\\Share");
    // With no root covering /etc, the Windows form is empty.
    EXPECT_EQ(PathMapper({{"C:", root / "c"}}).toWindows("/etc"), "");
}

TEST_F(PathMapperTest, RoundTripsThroughWindowsForm)
{
    // d/Other lies under no drive of the fixture's mapper and goes through Z:, and missing.ini
    // does not exist, so its spelling must survive the round trip as given.
    for (const char* file : {"c/Corvane/Bin/corvane.ini", "c/Prüfung/a.txt", "share/Tools/x.exe", "d/Other",
                             "c/Data/missing.ini"}) {
        const auto native = root / file;
        const auto windows = mapper.toWindows(native);
        EXPECT_EQ(mapper.toNative(windows), native) << windows;
    }
}

TEST_F(PathMapperTest, MachineConfigurationNamesDrivesAndShares)
{
    const auto config = root / "machine.ini";
    const kit::test::ScopedEnv machineConfig("KIT_MACHINE_CONFIG", config);
    // Per the expected roots, only a one-letter name with a value under [Drives] and a UNC name
    // under [Shares] are taken, letters come out as upper case with a colon, and Z:=/ is added
    // last when not configured.
    writeFile(config, "[Drives]\r\nc=" + (root / "c").string() + "\r\nD:=" + (root / "d").string()
                          + "\r\nCC=/nowhere\r\nE=\r\n\\\\Server\\Share=/nowhere\r\n"
                          + "[Shares]\r\n\\\\Server\\Share=" + (root / "share").string() + "\r\nF=/nowhere\r\n");
    const auto machine = PathMapper::fromMachineConfig();
    std::vector<std::string> prefixes;
    for (const auto& r : machine.roots())
        prefixes.push_back(r.prefix + "=" + r.folder.string());
    EXPECT_EQ(prefixes, (std::vector<std::string>{"C:=" + (root / "c").string(), "D:=" + (root / "d").string(),
                                                  "\\\\Server\\Share=" + (root / "share").string(), "Z:=/"}));
    EXPECT_EQ(machine.toNative("d:\\other"), root / "d/Other");
    EXPECT_EQ(machine.toNative("\\\\server\\share\\tools"), root / "share/Tools");
    EXPECT_EQ(machine.toWindows("/usr/bin"), "Z:\\usr\\bin");

    // A configured Z takes the place of the added Z:=/, so a native path outside root then has no
    // Windows form.
    writeFile(config, "[Drives]\r\nZ=" + (root / "c").string() + "\r\n");
    const auto ownZ = PathMapper::fromMachineConfig();
    ASSERT_EQ(ownZ.roots().size(), 1u);
    EXPECT_EQ(ownZ.toNative("Z:\\data"), root / "c/Data");
    EXPECT_EQ(ownZ.toWindows("/usr/bin"), "");
}

TEST(ProgramFolder, EnvironmentOrTheExecutablesFolder)
{
    kit::test::ScopedEnv programDir("KIT_PROGRAM_DIR", "/srv/kit/bin");
    EXPECT_EQ(kit::programFolder(), "/srv/kit/bin");
    programDir.unset();
    // Without the variable, the folder of the running executable, read through /proc/self/exe, is
    // used; the next check finds the test binary itself there.
    EXPECT_EQ(kit::programFolder(), fs::read_symlink("/proc/self/exe").parent_path());
    EXPECT_TRUE(fs::exists(kit::programFolder() / "paths_mapper_test"));
}
