/*
 * Builds small PE files with pe_test::buildPe into a temporary tools folder. It asks
 * GetProductVersion for their product version through a PathMapper that maps the drive "C:" onto
 * that folder. A file without the expected version resource, a missing file or a folder gives an
 * empty text and one scripted message box. A version resource whose fixed part is unusable gives
 * an empty text and no message.
 */
#include "core/helpers/GetProductVersion.h"

#include "tests/platform/fileversion/PeBuilder.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

class GetProductVersionTest : public testing::Test {
protected:
    void install(const std::string& name, const pe_test::PeSpec& spec)
    {
        const auto bytes = pe_test::buildPe(spec);
        kit::test::writeFile(folder / "tools" / name, std::string(bytes.begin(), bytes.end()));
    }
    QString version(const QString& file) { return quilmar::GetProductVersion(prompter, paths, file); }

    void SetUp() override { std::filesystem::create_directories(folder / "tools"); }

    kit::test::TempFolder folder;
    kit::PathMapper paths {{{"C:", folder.path()}}};
    kit::test::ScriptedPrompter prompter;
};

TEST_F(GetProductVersionTest, FourUnsignedPartsOfTheProductVersion)
{
    install("sparlin.exe", pe_test::PeSpec {});
    pe_test::PeSpec high;
    high.pe32Plus = true;
    // The high pair splits into 0x0001 and 0xFFFF, giving 1 and 65535; the low pair 0x9C40 and
    // 0x0005 gives 40000 and 5, each part read unsigned.
    high.productHigh = 0x0001FFFF;
    high.productLow = 0x9C400005;
    install("zuvsrv.dll", high);
    EXPECT_EQ(version("C:\\TOOLS\\Sparlin.exe"), "7.3.0.12");
    EXPECT_EQ(version("C:\\tools\\ZUVSRV.DLL"), "1.65535.40000.5");
}

TEST_F(GetProductVersionTest, FileWithoutVersionInformationIsReported)
{
    pe_test::PeSpec noVersion;
    noVersion.resourceType = 3;
    install("plain.exe", noVersion);
    for (const QString file : {"C:\\tools\\plain.exe", "C:\\tools\\missing.exe", "C:\\tools"}) {
        prompter.expectMessage("Es konnte keine Versions-Info der Datei: \n\r" + file + "\n\rermittelt werden!", kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        EXPECT_EQ(version(file), "");
    }
}

TEST_F(GetProductVersionTest, VersionInformationWithoutFixedPartGivesEmptyTextSilently)
{
    pe_test::PeSpec broken;
    broken.signature = 0;
    install("broken.exe", broken);
    EXPECT_EQ(version("C:\\tools\\broken.exe"), "");
    EXPECT_TRUE(prompter.shown().empty());
}

}
