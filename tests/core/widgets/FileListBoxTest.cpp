/*
 * Tests FileListBox against a PathMapper that maps C: to a temporary folder. Each test builds
 * files on disk, points the box at a Windows-style path and checks the rows it shows. The first
 * test covers filtering by one or several patterns, the sort order, case-sensitive selection, and
 * the error when the folder has vanished. The second checks that names which are not valid UTF-8
 * still open the right file.
 */
#include "core/widgets/FileListBox.h"
#include "platform/error/AppError.h"
#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// Gathers the text of every row in display order, so a whole listing can be checked in one
// expectation.
QStringList entries(const FileListBox& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names += list.item(row)->text();
    return names;
}

TEST(FileListBox, ListsTheMatchingFilesOfItsFolderByName)
{
    kit::test::TempFolder temp;
    const kit::PathMapper paths({{"C:", temp / "c"}});
    const auto folder = temp / "c" / "Batch";
    // sub.ctl is a folder whose name matches *.ctl; because it is absent from every listing, the
    // checks show that only files are listed.
    std::filesystem::create_directories(folder / "sub.ctl");
    for (const char* name : {"b.ctl", "A.CTL", "c.prt", "README", "a.ips"})
        kit::test::writeFile(folder / name, "");

    FileListBox list(paths);
    EXPECT_EQ(list.count(), 0);
    list.setPath(u"C:\\BATCH"_s);
    // With no pattern set, all five files appear, sorted by name without regard to case: A.CTL,
    // a.ips, b.ctl, c.prt, README.
    EXPECT_EQ(entries(list), (QStringList {u"A.CTL"_s, u"a.ips"_s, u"b.ctl"_s, u"c.prt"_s, u"README"_s}));
    list.setPattern(u"*.ctl"_s);
    EXPECT_EQ(entries(list), (QStringList {u"A.CTL"_s, u"b.ctl"_s}));
    // Each pattern separated by ';' adds its own matches, so the .prt file joins the two .ctl
    // files.
    list.setPattern(u"*.ctl;*.prt"_s);
    EXPECT_EQ(entries(list), (QStringList {u"A.CTL"_s, u"b.ctl"_s, u"c.prt"_s}));

    list.selectFile(u"b.ctl"_s);
    EXPECT_EQ(list.fileName(), u"b.ctl"_s);
    // selectFile compares names case-sensitively: B.CTL selects nothing and leaves fileName empty,
    // even though *.ctl matched A.CTL.
    list.selectFile(u"B.CTL"_s);
    EXPECT_EQ(list.fileName(), QString());

    std::filesystem::remove_all(folder);
    try {
        // Refresh reads the folder again; with the folder gone it throws AppError 76.
        list.Refresh();
        ADD_FAILURE() << "a missing folder is an error";
    } catch (const kit::AppError& error) {
        EXPECT_EQ(error.number, 76);
    }
    // The failed refresh also leaves the list with no rows.
    EXPECT_EQ(list.count(), 0);
}

// Names that are not valid UTF-8 are listed with the replacement character,
// and each opens by its own bytes, also where two look alike.
TEST(FileListBox, ListsNamesThatAreNotUtf8AndOpensThemByTheirBytes)
{
    kit::test::TempFolder temp;
    const kit::PathMapper paths({{"C:", temp / "c"}});
    const auto folder = temp / "c" / "Batch";
    std::filesystem::create_directories(folder);
    // Each file holds its own name as content, so reading a file shows which of the two look-alike
    // names was opened.
    for (const char* name : {"a\xFC.ctl", "a\xE4.ctl", "b.ctl"})
        kit::test::writeFile(folder / name, name);

    FileListBox list(paths);
    list.setPattern(u"*.ctl"_s);
    list.setPath(u"C:\\BATCH"_s);
    // Both invalid names show the same text, so only the box's own record can tell them apart.
    EXPECT_EQ(entries(list), (QStringList {u"a\uFFFD.ctl"_s, u"a\uFFFD.ctl"_s, u"b.ctl"_s}));
    std::set<std::string> opened;
    for (int row = 0; row < list.count(); ++row) {
        list.setCurrentRow(row);
        const QString file = list.path() + u'\\' + list.fileName();
        // Three different contents in the set prove that each row led to its own file, although
        // two rows show equal text.
        opened.insert(kit::test::readFile(paths.toNative(file.toStdString())));
        // Selecting a row's own fileName must keep that row rather than jump to the first row with
        // the same text.
        list.selectFile(list.fileName());
        EXPECT_EQ(list.currentRow(), row);
    }
    EXPECT_EQ(opened, (std::set<std::string> {"a\xE4.ctl", "a\xFC.ctl", "b.ctl"}));
}

}
}
