/*
 * Checks the ELF product-version reader against files that buildElf builds in memory, in both word
 * sizes and both byte orders. A parameterised suite maps each spec change to the expected Status.
 * Standalone tests cover sixteen-bit parts, every truncation, broken header fields, the shared
 * productVersionInfo entry point that also reads PE files, and a real program stamped by objcopy.
 */
#include "platform/fileversion/ElfVersion.h"
#include "platform/fileversion/FileVersion.h"

#include "tests/platform/fileversion/PeBuilder.h"
#include "tests/platform/support/TempFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using kit::pe::VersionInfo;
using Status = VersionInfo::Status;

namespace {

// A small ELF file: the file header, the section names, one section's bytes
// and the section table (null section, names, the section).
struct ElfSpec {
    bool is64 = true;
    bool little = true;
    std::string sectionName = ".kit.version";
    std::string contents = "7.3.0.12";
};

// Lays out the header, the name table and the contents, then a section table aligned up to 8
// bytes. With the defaults, names is 24 bytes at 64 and contents is 8 bytes at 88, so the table
// sits at (96+7)/8*8 = 96 and the file is 96 + 3*64 = 288 bytes.
std::vector<std::uint8_t> buildElf(const ElfSpec& spec)
{
    const std::size_t headerSize = spec.is64 ? 64 : 52;
    const std::size_t entrySize = spec.is64 ? 64 : 40;
    const int word = spec.is64 ? 8 : 4;
    // Name offsets in this table are fixed: ".shstrtab" starts at 1 and the section name at 1 + 9
    // + 1 = 11, the values passed to section below.
    const std::string names = std::string(1, '\0') + ".shstrtab" + '\0' + spec.sectionName + '\0';
    const std::size_t namesAt = headerSize;
    const std::size_t contentsAt = namesAt + names.size();
    const std::size_t tableAt = (contentsAt + spec.contents.size() + 7) / 8 * 8;
    std::vector<std::uint8_t> bytes(tableAt + 3 * entrySize, 0);

    // Writes the low `width` bytes of value, mirrored into big-endian order when spec.little is
    // false.
    const auto put = [&](std::size_t at, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + (spec.little ? i : width - 1 - i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 0x7F;
    bytes[1] = 'E';
    bytes[2] = 'L';
    bytes[3] = 'F';
    bytes[4] = spec.is64 ? 2 : 1;
    bytes[5] = spec.little ? 1 : 2;
    bytes[6] = 1;
    // Section table offset, entry size, entry count (null, names, contents) and the names
    // section's index, at their ELF header offsets for each class.
    put(spec.is64 ? 0x28 : 0x20, tableAt, word);
    put(spec.is64 ? 0x3A : 0x2E, entrySize, 2);
    put(spec.is64 ? 0x3C : 0x30, 3, 2);
    put(spec.is64 ? 0x3E : 0x32, 1, 2);
    std::copy(names.begin(), names.end(), bytes.begin() + namesAt);
    std::copy(spec.contents.begin(), spec.contents.end(), bytes.begin() + contentsAt);

    // Fills one entry's name offset, type 1, file offset and size; entry 0 stays all zero as the
    // null section.
    const auto section = [&](int index, std::uint32_t name, std::size_t offset, std::size_t size) {
        const std::size_t at = tableAt + index * entrySize;
        put(at, name, 4);
        put(at + 4, 1, 4);
        put(at + (spec.is64 ? 24 : 16), offset, word);
        put(at + (spec.is64 ? 32 : 20), size, word);
    };
    section(1, 1, namesAt, names.size());
    section(2, 11, contentsAt, spec.contents.size());
    return bytes;
}

struct ElfCase {
    const char* label;
    ElfSpec spec;
    Status status;
};

class ElfVersionRead : public testing::TestWithParam<ElfCase> {};

ElfSpec with(void (*change)(ElfSpec&))
{
    ElfSpec spec;
    change(spec);
    return spec;
}

TEST_P(ElfVersionRead, FindsTheVersionSectionOrSaysWhatIsMissing)
{
    const ElfCase& c = GetParam();
    const VersionInfo info = kit::elf::versionInfo(buildElf(c.spec));
    EXPECT_EQ(info.status, c.status);
    if (c.status == Status::Found) {
        EXPECT_EQ(info.productVersionHigh, 0x00070003u);
        EXPECT_EQ(info.productVersionLow, 0x0000000Cu);
    }
}

// Section names match exactly. A text that is not four dot-separated short digit runs, each at
// most 65535, with no blanks or words, gives NoFixedInfo. Trailing CR LF and NUL bytes are
// accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ElfVersionRead, testing::Values(
    ElfCase {"Elf64LittleEndian", ElfSpec {}, Status::Found},
    ElfCase {"Elf32LittleEndian", with([](ElfSpec& s) { s.is64 = false; }), Status::Found},
    ElfCase {"Elf64BigEndian", with([](ElfSpec& s) { s.little = false; }), Status::Found},
    ElfCase {"Elf32BigEndian", with([](ElfSpec& s) { s.is64 = false; s.little = false; }), Status::Found},
    ElfCase {"EndedByNulAndLineEnd", with([](ElfSpec& s) { s.contents = std::string("7.3.0.12\r\n\0\0", 12); }), Status::Found},
    ElfCase {"OtherSectionOnly", with([](ElfSpec& s) { s.sectionName = ".kit.versions"; }), Status::None},
    ElfCase {"NameIsOnlyTheStart", with([](ElfSpec& s) { s.sectionName = ".kit.ver"; }), Status::None},
    ElfCase {"ThreeParts", with([](ElfSpec& s) { s.contents = "7.3.0"; }), Status::NoFixedInfo},
    ElfCase {"FiveParts", with([](ElfSpec& s) { s.contents = "7.3.0.12.1"; }), Status::NoFixedInfo},
    ElfCase {"PartAbove65535", with([](ElfSpec& s) { s.contents = "7.65536.0.12"; }), Status::NoFixedInfo},
    ElfCase {"LongRunOfDigits", with([](ElfSpec& s) { s.contents = "7.3.0.0000012"; }), Status::NoFixedInfo},
    ElfCase {"EmptyPart", with([](ElfSpec& s) { s.contents = "7..0.12"; }), Status::NoFixedInfo},
    ElfCase {"Blanks", with([](ElfSpec& s) { s.contents = " 7.3.0.12"; }), Status::NoFixedInfo},
    ElfCase {"TextAfter", with([](ElfSpec& s) { s.contents = "7.3.0.12 beta"; }), Status::NoFixedInfo},
    ElfCase {"Empty", with([](ElfSpec& s) { s.contents.clear(); }), Status::NoFixedInfo}),
    [](const testing::TestParamInfo<ElfCase>& info) { return info.param.label; });

TEST(ElfVersion, HighestPartsKeepAllSixteenBits)
{
    ElfSpec spec;
    spec.contents = "65535.1.40000.65535";
    const VersionInfo info = kit::elf::versionInfo(buildElf(spec));
    // 65535.1 gives 0xFFFF0001 and 40000.65535 gives 0x9C40FFFF, so no part is sign-extended or
    // cut below sixteen bits.
    EXPECT_EQ(info.productVersionHigh, 0xFFFF0001u);
    EXPECT_EQ(info.productVersionLow, 0x9C40FFFFu);
}

TEST(ElfVersion, EveryTruncationAndBrokenHeaderIsReadSafely)
{
    const auto full = buildElf({});
    // The last section entry is read up to its size field, 24 bytes before its end.
    for (std::size_t size = 0; size < full.size() - 24; ++size)
        EXPECT_EQ(kit::elf::versionInfo(std::span(full.data(), size)).status, Status::None) << "cut at " << size;

    // Byte 0x2F is the top byte of the little-endian 64-bit table offset, which pushes the table
    // far past the file.
    auto farTable = full;
    farTable[0x2F] = 0x7F;
    EXPECT_EQ(kit::elf::versionInfo(farTable).status, Status::None);
    // Sets the entry count to 65535 while only three entries exist.
    auto manyEntries = full;
    manyEntries[0x3C] = 0xFF;
    manyEntries[0x3D] = 0xFF;
    EXPECT_EQ(kit::elf::versionInfo(manyEntries).status, Status::Found) << "entries past the end are skipped";
    // Index 7 for the names section points past the three entries.
    auto namesOutOfRange = full;
    namesOutOfRange[0x3E] = 7;
    EXPECT_EQ(kit::elf::versionInfo(namesOutOfRange).status, Status::None);
    // Class byte 3 is neither 32- nor 64-bit.
    auto unknownClass = full;
    unknownClass[4] = 3;
    EXPECT_EQ(kit::elf::versionInfo(unknownClass).status, Status::None);
}

// Both formats through one reader; PE files are still read as PE.
TEST(ProductVersionInfo, ReadsPeAndElfFiles)
{
    // A plain text file that holds a valid version string still gives None, as do a missing path
    // and a folder.
    const kit::test::TempFolder folder;
    const auto pe = pe_test::buildPe({});
    kit::test::writeFile(folder / "tool.exe", std::string(pe.begin(), pe.end()));
    const auto elf = buildElf({});
    kit::test::writeFile(folder / "tool", std::string(elf.begin(), elf.end()));
    kit::test::writeFile(folder / "text", "7.3.0.12");

    EXPECT_EQ(kit::productVersionInfo(folder / "tool.exe").status, Status::Found);
    EXPECT_EQ(kit::productVersionInfo(folder / "tool").productVersionHigh, 0x00070003u);
    EXPECT_EQ(kit::productVersionInfo(folder / "text").status, Status::None);
    EXPECT_EQ(kit::productVersionInfo(folder / "missing").status, Status::None);
    EXPECT_EQ(kit::productVersionInfo(folder.path()).status, Status::None);
}

// The way an installation stamps a version onto a real program.
TEST(ProductVersionInfo, ReadsTheVersionThatObjcopyAddsToARealProgram)
{
    const kit::test::TempFolder folder;
    const auto program = folder / "yrf.exe";
    // The running test binary carries no version section and serves as the unstamped program.
    std::filesystem::copy_file("/proc/self/exe", program);
    EXPECT_EQ(kit::productVersionInfo(program).status, Status::None);

    kit::test::writeFile(folder / "version.txt", "2.1.0.7");
    QProcess objcopy;
    // Adds the text file's bytes as a section named .kit.version to the copy in place; stderr is
    // shown if objcopy fails.
    objcopy.start("objcopy", {"--add-section", ".kit.version=" + QString::fromStdString((folder / "version.txt").string()),
                              QString::fromStdString(program.string())});
    ASSERT_TRUE(objcopy.waitForFinished(30000));
    ASSERT_EQ(objcopy.exitCode(), 0) << objcopy.readAllStandardError().toStdString();

    const VersionInfo info = kit::productVersionInfo(program);
    EXPECT_EQ(info.status, Status::Found);
    EXPECT_EQ(info.productVersionHigh, 0x00020001u);
    EXPECT_EQ(info.productVersionLow, 0x00000007u);
}

}
