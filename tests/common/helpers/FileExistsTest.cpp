/*
 * Checks that FileExists resolves a Windows-style path through a PathMapper that maps C: to a
 * temporary folder, and that names match in any case. A native path is accepted as well. A folder,
 * a missing file, an unmapped drive, an empty path and an unreadable file all give false. The
 * fixture creates Corvane/Bin/corvane.ini under the mapped drive for each test.
 */
#include "common/helpers/FileExists.h"
#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class FileExistsTest : public testing::Test {
protected:
    FileExistsTest()
    {
        std::filesystem::create_directories(drive / "Corvane" / "Bin");
        kit::test::writeFile(drive / "Corvane" / "Bin" / "corvane.ini", "[Configuration]\r\n");
    }

    kit::test::TempFolder folder;
    std::filesystem::path drive = folder / "c";
    kit::PathMapper paths{{{"C:", drive}}};
};

TEST_F(FileExistsTest, FindsAFileThroughThePathLayerWithoutRegardToCase)
{
    EXPECT_TRUE(kit::FileExists(paths, u"C:\\CORVANE\\BIN\\Corvane.INI"_s));
    EXPECT_TRUE(kit::FileExists(paths, QString::fromStdString((drive / "Corvane" / "Bin" / "corvane.ini").string())));
}

TEST_F(FileExistsTest, FolderMissingFileAndEmptyPathAreNoFiles)
{
    EXPECT_FALSE(kit::FileExists(paths, u"C:\\CORVANE\\BIN"_s));
    EXPECT_FALSE(kit::FileExists(paths, u"C:\\CORVANE\\BIN\\missing.ini"_s));
    EXPECT_FALSE(kit::FileExists(paths, u"D:\\corvane.ini"_s));
    EXPECT_FALSE(kit::FileExists(paths, QString()));
}

TEST_F(FileExistsTest, AFileThatCannotBeReadIsNoFile)
{
    // Removing the permissions does not stop root from reading, so the unreadable case cannot be
    // set up there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    std::filesystem::permissions(drive / "Corvane" / "Bin" / "corvane.ini", std::filesystem::perms::none);
    EXPECT_FALSE(kit::FileExists(paths, u"C:\\Corvane\\Bin\\corvane.ini"_s));
}

}
