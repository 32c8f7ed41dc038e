/*
 * Tests the drive, folder and file list boxes against a PathMapper with drive letters Z:, C: and
 * D:, and a share. The fixture builds the C: tree and leaves D:'s folder uncreated. The drive list
 * is checked for showing only the mapped letters. The folder list is checked for how it spells and
 * normalises paths, which rows it shows and which signals it sends, and for rejecting paths with
 * error 76. The file list is checked for matching extension-less executables under *.exe.
 */
#include "core/widgets/DirListBox.h"
#include "core/widgets/DriveListBox.h"
#include "core/widgets/FileListBox.h"
#include "platform/error/AppError.h"
#include "tests/platform/support/TempFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

namespace fs = std::filesystem;

// Trims each text so the comparison ignores any blanks the list puts around names.
QStringList entries(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts += list.item(row)->text().trimmed();
    return texts;
}

// Runs the step and returns the number of the AppError it throws, or 0 if it returns normally;
// other exceptions pass through.
int errorNumber(const std::function<void()>& step)
{
    try {
        step();
    } catch (const kit::AppError& error) {
        return error.number;
    }
    return 0;
}

class FolderListsTest : public testing::Test {
protected:
    FolderListsTest()
    {
        // .hidden is never among the listed subfolders, so folders whose names start with a dot
        // are left out.
        for (const char* folder : {"Corvane/BIN", "Corvane/sim", "Corvane/.hidden", "data"})
            fs::create_directories(temp / "c" / folder);
    }

    kit::test::TempFolder temp;
    kit::PathMapper paths {{{"Z:", "/"}, {"C:", temp / "c"}, {"\\\\server\\share", temp / "share"}, {"D:", temp / "d"}}};
};

TEST_F(FolderListsTest, DrivesAreTheDriveLettersOfTheMap)
{
    DriveListBox drives(paths);
    // Only the three drive letters count, shown in lower case and in alphabetical order.
    ASSERT_EQ(drives.count(), 3);
    EXPECT_EQ(drives.itemText(0), u"c:"_s);
    EXPECT_EQ(drives.itemText(1), u"d:"_s);
    EXPECT_EQ(drives.itemText(2), u"z:"_s);
    drives.setDrive(u"z:\\usr\\bin"_s);
    EXPECT_EQ(drives.drive(), u"Z:"_s);
    drives.setDrive(u"\\\\server\\share\\x"_s);
    // A share path is no drive, so the drive selected before stays.
    EXPECT_EQ(drives.drive(), u"Z:"_s) << "a share is no drive";
}

TEST_F(FolderListsTest, FolderListShowsTheWayDownAndTheFoldersInside)
{
    DirListBox folders(paths);
    QSignalSpy changed(&folders, &DirListBox::pathChanged);
    // The . and .. parts are resolved and the case taken from disk, so this path ends at
    // C:\Corvane.
    folders.setPath(u"c:\\CORVANE\\.\\bin\\..\\"_s);
    EXPECT_EQ(folders.path(), u"C:\\Corvane"_s) << "spelled as the folders are";
    // Rows run from the drive root down to the current folder, then list its subfolders.
    EXPECT_EQ(entries(folders), (QStringList {u"c:\\"_s, u"Corvane"_s, u"BIN"_s, u"sim"_s}));
    // The current row is the folder itself, here the row after the drive root.
    EXPECT_EQ(folders.currentRow(), 1);
    EXPECT_EQ(changed.count(), 1);

    folders.setPath(u"C:\\corvane"_s);
    // A spelling that differs only in case names the same folder, so no second pathChanged is
    // sent.
    EXPECT_EQ(changed.count(), 1) << "the same folder";

    QSignalSpy chosen(&folders, &DirListBox::folderChosen);
    // Activating a subfolder's row only reports that folder's full path; path stays until the
    // owner calls setPath.
    emit folders.itemActivated(folders.item(2));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toString(), u"C:\\Corvane\\BIN"_s);
    EXPECT_EQ(folders.path(), u"C:\\Corvane"_s) << "the owner sets it";

    // A bare drive letter means that drive's root.
    folders.setPath(u"C:"_s);
    EXPECT_EQ(folders.path(), u"C:\\"_s);
    EXPECT_EQ(entries(folders), (QStringList {u"c:\\"_s, u"Corvane"_s, u"data"_s}));

    // A native path counts as the Windows path that stands for it.
    folders.setPath(QString::fromStdString((temp / "c" / "data").string()));
    EXPECT_EQ(folders.path(), u"C:\\data"_s);

    // An unknown folder, an uncreated mapped folder, an unmapped letter, a relative path and an
    // empty string all throw 76 and keep the previous path.
    for (const QString& missing : {u"C:\\Nowhere"_s, u"D:\\"_s, u"Q:\\"_s, u"relative"_s, QString()}) {
        EXPECT_EQ(errorNumber([&] { folders.setPath(missing); }), 76) << missing.toStdString();
        EXPECT_EQ(folders.path(), u"C:\\data"_s);
    }
}

TEST_F(FolderListsTest, ProgramsWithoutAnExtensionCountAsExe)
{
    const fs::path folder = temp / "c" / "bin";
    fs::create_directories(folder / "subfolder");
    for (const char* name : {"mousepad", "Setup.EXE", "notes", "lib.so", "run.sh"})
        kit::test::writeFile(folder / name, "");
    // Only mousepad has both no extension and the exec bit, so it and Setup.EXE match *.exe. The
    // exec bit does not help lib.so or run.sh, which have extensions.
    for (const char* name : {"mousepad", "lib.so", "run.sh"})
        fs::permissions(folder / name, fs::perms::owner_exec, fs::perm_options::add);

    FileListBox files(paths);
    files.setPattern(u"*.exe"_s);
    files.setPath(u"C:\\bin"_s);
    EXPECT_EQ(entries(files), (QStringList {u"mousepad"_s, u"Setup.EXE"_s}));
    files.setPattern(u"*.*"_s);
    // *.* lists all five files, including those without a dot, and leaves out the subfolder.
    EXPECT_EQ(entries(files).size(), 5);
}

}
}
