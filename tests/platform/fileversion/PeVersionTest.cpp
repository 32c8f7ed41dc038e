/*
 * Checks the PE version reader on images from buildPe, one PeSpec change per case, plus inputs
 * that are no PE at all, every truncation, and reads through files.
 */
#include "platform/fileversion/FileVersion.h"
#include "platform/fileversion/PeVersion.h"

#include "tests/platform/fileversion/PeBuilder.h"
#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

using kit::pe::VersionInfo;
using pe_test::PeSpec;
using Status = VersionInfo::Status;

namespace {

struct VersionCase {
    const char* label;
    PeSpec spec;
    Status status;
};

class PeVersionRead : public testing::TestWithParam<VersionCase> {};

PeSpec with(void (*change)(PeSpec&))
{
    PeSpec spec;
    change(spec);
    return spec;
}

TEST_P(PeVersionRead, FindsTheFixedInfoOrSaysWhatIsMissing)
{
    const VersionCase& c = GetParam();
    const VersionInfo info = kit::pe::versionInfo(pe_test::buildPe(c.spec));
    EXPECT_EQ(info.status, c.status);
    if (c.status == Status::Found) {
        // On Found, the spec's two words come back unchanged.
        EXPECT_EQ(info.productVersionHigh, c.spec.productHigh);
        EXPECT_EQ(info.productVersionLow, c.spec.productLow);
    }
}

// A missing directory, another resource type or id, or data outside the section gives None. A
// block that is found but has a wrong signature, a wrong key or a value under 52 bytes gives
// NoFixedInfo.
INSTANTIATE_TEST_SUITE_P(Cases, PeVersionRead, testing::Values(
    VersionCase {"Pe32", PeSpec {}, Status::Found},
    VersionCase {"Pe32Plus", with([](PeSpec& s) { s.pe32Plus = true; }), Status::Found},
    VersionCase {"HighPartsKeepAllSixteenBits", with([](PeSpec& s) { s.productHigh = 0xFFFF8000; s.productLow = 0x9C400001; }), Status::Found},
    VersionCase {"NoResourceDirectory", with([](PeSpec& s) { s.resourceDirectory = false; }), Status::None},
    VersionCase {"OtherResourceTypeOnly", with([](PeSpec& s) { s.resourceType = 3; }), Status::None},
    VersionCase {"VersionUnderAnotherId", with([](PeSpec& s) { s.resourceId = 2; }), Status::None},
    VersionCase {"DataOutsideTheSection", with([](PeSpec& s) { s.dataRvaShift = 0x1000; }), Status::None},
    VersionCase {"DataRunningOverTheSectionEnd", with([](PeSpec& s) { s.dataRvaShift = 0x200 - 88 - 40; }), Status::None},
    VersionCase {"WrongSignature", with([](PeSpec& s) { s.signature = 0xFEEF04BC; }), Status::NoFixedInfo},
    VersionCase {"NoValue", with([](PeSpec& s) { s.valueLength = 0; }), Status::NoFixedInfo},
    VersionCase {"ShortValue", with([](PeSpec& s) { s.valueLength = 51; }), Status::NoFixedInfo},
    VersionCase {"WrongKey", with([](PeSpec& s) { s.key = u"VS_VERSION_INFX"; }), Status::NoFixedInfo}),
    [](const testing::TestParamInfo<VersionCase>& info) { return info.param.label; });

TEST(PeVersion, NotAnExecutable)
{
    const std::vector<std::uint8_t> empty;
    EXPECT_EQ(kit::pe::versionInfo(empty).status, Status::None);
    const std::string text = "MZ this is text, not a program";
    // Carries the MZ mark but its 30 bytes end before the header offset at 0x3C.
    EXPECT_EQ(kit::pe::versionInfo({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}).status, Status::None);

    auto farHeader = pe_test::buildPe({});
    // The header offset becomes 0xFF0000F0, far beyond the 0x400-byte image.
    farHeader[0x3C] = 0xF0;
    farHeader[0x3F] = 0xFF;
    EXPECT_EQ(kit::pe::versionInfo(farHeader).status, Status::None);

    auto unknownMagic = pe_test::buildPe({});
    // Byte 0x58 is the low byte of the optional-header magic, turning 0x10B into 0x107.
    unknownMagic[0x40 + 24] = 0x07;
    EXPECT_EQ(kit::pe::versionInfo(unknownMagic).status, Status::None);
}

TEST(PeVersion, EveryTruncationIsReadSafely)
{
    const auto full = pe_test::buildPe({});
    // Sizes from 692 up only have to be read without crashing; their status is not checked.
    for (std::size_t size = 0; size < full.size(); ++size) {
        const VersionInfo info = kit::pe::versionInfo(std::span(full.data(), size));
        // The section's data ends 0x400 bytes into the file; cut before the
        // end of the version block, nothing can be found.
        if (size < 0x200 + 88 + 92) {
            EXPECT_EQ(info.status, Status::None) << "cut at " << size;
        }
    }
}

TEST(PeVersion, ReadsFiles)
{
    const kit::test::TempFolder folder;
    const auto file = folder / "pe_version_test.exe";
    const auto bytes = pe_test::buildPe({});
    kit::test::writeFile(file, std::string(bytes.begin(), bytes.end()));
    // Once the file is removed, the same path gives None, as does a folder.
    EXPECT_EQ(kit::productVersionInfo(file).status, Status::Found);
    std::filesystem::remove(file);
    EXPECT_EQ(kit::productVersionInfo(file).status, Status::None);
    EXPECT_EQ(kit::productVersionInfo(std::filesystem::temp_directory_path()).status, Status::None);
}

}
