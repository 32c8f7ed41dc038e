/*
 * Tests NativeFileOperations, which takes Windows paths and maps the drive through a PathMapper
 * onto a temporary folder. It finds names on disk without regard to case. The fixture builds
 * c/Corvane/Trace and c/Archiv before each test; tests work through the Windows paths and then
 * check the real folders. A failure throws kit::AppError carrying the Windows error number and
 * leaves the disk as it was. Text is written as Windows-1252 with CR LF line ends.
 */
#include "platform/error/AppError.h"
#include "platform/files/NativeFileOperations.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

namespace fs = std::filesystem;
using kit::test::readFile;
using kit::test::writeFile;

class NativeFileOperationsTest : public testing::Test {
protected:
    NativeFileOperationsTest()
    {
        fs::create_directories(drive / "Corvane" / "Trace");
        fs::create_directories(drive / "Archiv");
    }

    // Writes the bytes under the drive and returns the native path, so the result can be passed
    // straight to makeReadOnly.
    fs::path file(const fs::path& name, const std::string& bytes)
    {
        writeFile(drive / name, bytes);
        return drive / name;
    }

    // Leaves only read bits; the folder that holds the file stays writable.
    static void makeReadOnly(const fs::path& path)
    {
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    // Returns the number of the AppError the operation throws, or 0 if it throws nothing. Other
    // exceptions pass through.
    static int errorNumber(const std::function<void()>& operation)
    {
        try {
            operation();
        } catch (const kit::AppError& error) {
            return error.number;
        }
        return 0;
    }

    // Sorted so that comparisons do not depend on the order of directory entries.
    static std::vector<std::string> entries(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    kit::test::TempFolder folder;
    fs::path drive{folder / "c"};
    // C: is the only mapped drive, so Q: has no folder behind it.
    kit::PathMapper paths{{{"C:", drive}}};
    kit::NativeFileOperations files{paths};
};

TEST_F(NativeFileOperationsTest, CopyMakesOrReplacesTheTargetByteForByte)
{
    // 11 bytes with CR LF, high bytes and an embedded NUL. The explicit length keeps the NUL and
    // what follows it.
    const std::string bytes("api\r\n\x80\xFF\0end", 11);
    file("Corvane/Trace/api.trc", bytes);
    file("Archiv/v.trc", "an older and longer copy of the trace");

    // Both paths find existing files despite their case. v.trc keeps its name on disk, and its
    // longer old contents are fully replaced, not partly overwritten.
    files.copyFile(u"C:\\CORVANE\\TRACE\\API.TRC"_s, u"c:\\archiv\\V.TRC"_s);
    files.copyFile(u"C:\\Corvane\\Trace\\api.trc"_s, u"C:\\Archiv\\new.trc"_s);

    EXPECT_EQ(readFile(drive / "Archiv" / "v.trc"), bytes);
    EXPECT_EQ(readFile(drive / "Archiv" / "new.trc"), bytes);
    EXPECT_EQ(entries(drive / "Archiv"), (std::vector<std::string>{"new.trc", "v.trc"}));
}

TEST_F(NativeFileOperationsTest, DeleteCreateAndRenameChangeTheFolder)
{
    file("Corvane/Trace/ifh.trc", "ifh");
    file("Corvane/Trace/api.trc", "api");

    files.deleteFile(u"C:\\corvane\\trace\\IFH.TRC"_s);
    files.createFolder(u"C:\\Archiv\\Fahrer_01.02.24_14-35"_s);
    files.rename(u"C:\\Corvane\\Trace\\api.trc"_s, u"C:\\archiv\\fahrer_01.02.24_14-35\\v.trc"_s);
    // A rename that only changes case still takes effect: V.trc becomes V.TRC.
    files.rename(u"C:\\Archiv\\Fahrer_01.02.24_14-35\\V.trc"_s, u"C:\\Archiv\\Fahrer_01.02.24_14-35\\V.TRC"_s);
    files.rename(u"C:\\Archiv"_s, u"C:\\Archive"_s);

    EXPECT_EQ(entries(drive / "Corvane" / "Trace"), std::vector<std::string>{});
    EXPECT_EQ(entries(drive), (std::vector<std::string>{"Archive", "Corvane"}));
    EXPECT_EQ(readFile(drive / "Archive" / "Fahrer_01.02.24_14-35" / "V.TRC"), "api");
    EXPECT_EQ(entries(drive / "Archive" / "Fahrer_01.02.24_14-35"), std::vector<std::string>{"V.TRC"});
}

TEST_F(NativeFileOperationsTest, FailuresCarryWindowsErrorNumbersAndChangeNothing)
{
    file("Corvane/Trace/api.trc", "api");
    makeReadOnly(file("Corvane/Trace/ifh.trc", "protected"));
    file("Archiv/v.trc", "older");
    struct Case {
        const char* what;
        std::function<void()> operation;
        int number;
    };
    // In kit's error table 53 is file not found, 58 already exists, 70 access denied, 75 path/file
    // access error and 76 path not found. A folder given as a source counts as a missing file, and
    // an unmapped drive counts as a missing path.
    const Case cases[] = {
        {"copy from a missing file", [&] { files.copyFile(u"C:\\Corvane\\Trace\\x.trc"_s, u"C:\\Archiv\\x.trc"_s); }, 53},
        {"copy from a missing folder", [&] { files.copyFile(u"C:\\Nowhere\\x.trc"_s, u"C:\\Archiv\\x.trc"_s); }, 76},
        {"copy a folder", [&] { files.copyFile(u"C:\\Corvane\\Trace"_s, u"C:\\Archiv\\x.trc"_s); }, 53},
        {"copy into a missing folder", [&] { files.copyFile(u"C:\\Corvane\\Trace\\api.trc"_s, u"C:\\Nowhere\\v.trc"_s); }, 76},
        {"copy over a read-only file", [&] { files.copyFile(u"C:\\Archiv\\v.trc"_s, u"C:\\Corvane\\Trace\\ifh.trc"_s); }, 70},
        {"copy over a folder", [&] { files.copyFile(u"C:\\Archiv\\v.trc"_s, u"C:\\Corvane\\Trace"_s); }, 75},
        {"copy to a drive without folder", [&] { files.copyFile(u"C:\\Archiv\\v.trc"_s, u"Q:\\v.trc"_s); }, 76},
        {"delete a missing file", [&] { files.deleteFile(u"C:\\Corvane\\Trace\\apiold.trc"_s); }, 53},
        {"delete in a missing folder", [&] { files.deleteFile(u"C:\\Nowhere\\api.trc"_s); }, 76},
        {"delete a read-only file", [&] { files.deleteFile(u"C:\\Corvane\\Trace\\IFH.trc"_s); }, 75},
        {"delete a folder", [&] { files.deleteFile(u"C:\\Archiv"_s); }, 53},
        {"create an existing folder", [&] { files.createFolder(u"C:\\ARCHIV"_s); }, 58},
        {"create a folder over a file", [&] { files.createFolder(u"C:\\Archiv\\V.trc"_s); }, 58},
        {"create a folder in a missing one", [&] { files.createFolder(u"C:\\Nowhere\\x"_s); }, 76},
        {"rename a missing file", [&] { files.rename(u"C:\\Archiv\\x.trc"_s, u"C:\\Archiv\\y.trc"_s); }, 53},
        {"rename in a missing folder", [&] { files.rename(u"C:\\Nowhere\\x.trc"_s, u"C:\\Archiv\\y.trc"_s); }, 76},
        {"rename onto another file", [&] { files.rename(u"C:\\Archiv\\v.trc"_s, u"C:\\Corvane\\Trace\\API.trc"_s); }, 58},
        {"rename into a missing folder", [&] { files.rename(u"C:\\Archiv\\v.trc"_s, u"C:\\Nowhere\\v.trc"_s); }, 76},
        {"list a missing folder", [&] { files.listFiles(u"C:\\Nowhere"_s, u"*.*"_s); }, 76},
        {"list a file", [&] { files.listFiles(u"C:\\Archiv\\v.trc"_s, u"*.*"_s); }, 76},
        {"read a missing file", [&] { files.readLines(u"C:\\Archiv\\x.ctl"_s); }, 53},
        {"read in a missing folder", [&] { files.readLines(u"C:\\Nowhere\\x.ctl"_s); }, 76},
        {"write a read-only file", [&] { files.writeLines(u"C:\\Corvane\\Trace\\ifh.trc"_s, {u"x"_s}); }, 75},
        {"write into a missing folder", [&] { files.writeLines(u"C:\\Nowhere\\x.ctl"_s, {u"x"_s}); }, 76},
        {"write over a folder", [&] { files.writeLines(u"C:\\Archiv"_s, {u"x"_s}); }, 75},
        {"create an existing file", [&] { files.createNewFile(u"C:\\Archiv\\V.trc"_s, {u"x"_s}); }, 58},
        {"create a read-only file anew", [&] { files.createNewFile(u"C:\\Corvane\\Trace\\ifh.trc"_s, {}); }, 58},
        {"create a file over a folder", [&] { files.createNewFile(u"C:\\Archiv"_s, {}); }, 58},
        {"create a file in a missing folder", [&] { files.createNewFile(u"C:\\Nowhere\\x.ini"_s, {}); }, 76},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumber(c.operation), c.number) << c.what;

    // The failed calls left no trace: no new folders or files, and the read-only file keeps its
    // bytes.
    EXPECT_EQ(entries(drive), (std::vector<std::string>{"Archiv", "Corvane"}));
    EXPECT_EQ(entries(drive / "Archiv"), std::vector<std::string>{"v.trc"});
    EXPECT_EQ(entries(drive / "Corvane" / "Trace"), (std::vector<std::string>{"api.trc", "ifh.trc"}));
    EXPECT_EQ(readFile(drive / "Archiv" / "v.trc"), "older");
    EXPECT_EQ(readFile(drive / "Corvane" / "Trace" / "ifh.trc"), "protected");
}

TEST_F(NativeFileOperationsTest, CreateNewFileWritesItsLines)
{
    // Every line is followed by CR LF, the last one included; an empty list gives an empty file.
    files.createNewFile(u"C:\\Archiv\\obd.ini"_s, {u";erzeugt"_s, u"[OBD]"_s});
    files.createNewFile(u"C:\\Archiv\\empty.dat"_s, {});
    EXPECT_EQ(readFile(drive / "Archiv" / "obd.ini"), ";erzeugt\r\n[OBD]\r\n");
    EXPECT_EQ(readFile(drive / "Archiv" / "empty.dat"), "");
    EXPECT_EQ(entries(drive / "Archiv"), (std::vector<std::string>{"empty.dat", "obd.ini"}));
}

TEST_F(NativeFileOperationsTest, ExistenceTellsFilesFromFolders)
{
    file("Archiv/BatchKom.CTL", "");
    struct Case {
        QString path;
        bool file;
        bool folder;
    };
    // A path is a file, a folder or neither, never both. A trailing slash and forward slashes
    // still find the folder, while an empty path or an unmapped drive is neither.
    const Case cases[] = {
        {u"C:\\ARCHIV\\batchkom.ctl"_s, true, false},
        {u"c:/archiv/"_s, false, true},
        {u"C:\\Archiv\\BatchExp.CTL"_s, false, false},
        {u"C:\\Nowhere\\BatchKom.CTL"_s, false, false},
        {u"Q:\\Archiv"_s, false, false},
        {u""_s, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.fileExists(c.path), c.file) << c.path.toStdString();
        EXPECT_EQ(files.folderExists(c.path), c.folder) << c.path.toStdString();
    }
}

TEST_F(NativeFileOperationsTest, ListsTheMatchingFilesWithoutRegardToCase)
{
    for (const char* name : {"B.ips", "a.IPS", "job.ct2", "BatchKom.CTL", "MBE0001.prt", "readme", ".hidden.ips"})
        file(fs::path("Archiv") / name, "");
    fs::create_directories(drive / "Archiv" / "old.ips");
    using Names = QStringList;
    struct Case {
        QString patterns;
        Names names;
    };
    // Only files match, so the old.ips folder and .hidden.ips never show up. "*.*" also matches
    // readme, which has no dot, and so does an empty pattern. Patterns split on ";" with the
    // spaces dropped, "?" matches exactly one character, and results are sorted without regard to
    // case.
    const Case cases[] = {
        {u"*.ips"_s, Names{u"a.IPS"_s, u"B.ips"_s}},
        {u"*.CT2"_s, Names{u"job.ct2"_s}},
        {u"*.ct?"_s, Names{u"BatchKom.CTL"_s, u"job.ct2"_s}},
        {u"*.ctl; *.prt"_s, Names{u"BatchKom.CTL"_s, u"MBE0001.prt"_s}},
        {u"mbe*1.*"_s, Names{u"MBE0001.prt"_s}},
        {u"*.*"_s, Names{u"a.IPS"_s, u"B.ips"_s, u"BatchKom.CTL"_s, u"job.ct2"_s, u"MBE0001.prt"_s, u"readme"_s}},
        {u""_s, Names{u"a.IPS"_s, u"B.ips"_s, u"BatchKom.CTL"_s, u"job.ct2"_s, u"MBE0001.prt"_s, u"readme"_s}},
        {u"?.ips"_s, Names{u"a.IPS"_s, u"B.ips"_s}},
        {u"*.ips*x"_s, Names{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files.listFiles(u"C:\\ARCHIV"_s, c.patterns), c.names) << c.patterns.toStdString();
}

TEST_F(NativeFileOperationsTest, TextIsWindows1252WithCrLfLineEnds)
{
    file("Archiv/sgidc.as2", "old text that is longer than the new one\r\n");
    files.writeLines(u"C:\\Archiv\\SGIDC.AS2"_s, {u"$K T_SMA Prüfung"_s, u"€"_s, u""_s});
    files.writeLines(u"C:\\Archiv\\fg_output.txt"_s, {});

    // In Windows-1252, ü is written as byte 0xFC and € as 0x80. The empty last line still gets its
    // CR LF, and the longer old file is cut to the new length.
    EXPECT_EQ(readFile(drive / "Archiv" / "sgidc.as2"), "$K T_SMA Pr\xFC" "fung\r\n\x80\r\n\r\n");
    EXPECT_EQ(readFile(drive / "Archiv" / "fg_output.txt"), "");
    EXPECT_EQ(entries(drive / "Archiv"), (std::vector<std::string>{"fg_output.txt", "sgidc.as2"}));
    EXPECT_EQ(files.readLines(u"C:\\Archiv\\sgidc.as2"_s), (QStringList{u"$K T_SMA Prüfung"_s, u"€"_s, u""_s}));

    struct Case {
        std::string bytes;
        QStringList lines;
    };
    // Reading accepts LF, CR LF and a lone CR as line ends. A final line end adds no empty line,
    // so "\n\r" gives two empty lines and an empty file gives none.
    const Case cases[] = {
        {"a\nb\r\nc\rd", {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"a\r\n", {u"a"_s}},
        {"\r\n\r\nx", {u""_s, u""_s, u"x"_s}},
        {"\n\r", {u""_s, u""_s}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The same file is rewritten for each case and read back through a path in different case.
        file("Archiv/tipofday.txt", c.bytes);
        EXPECT_EQ(files.readLines(u"C:\\Archiv\\TipOfDay.txt"_s), c.lines);
    }
}

}
