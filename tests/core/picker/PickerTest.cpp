/*
 * Tests the tag parser that tells the picker who called it, and the frm_Pathfinder dialog. The
 * dialog shows a drive, its folders and the matching files of the chosen folder. Clicking a file
 * enables Command1, and accepting hands the result to the caller the Tag names. The editor caller
 * gets the file's full path, also stored in the settings, and a path row gets the file's folder.
 * The tests set Tag and the folder after construction and then drive the lists through their
 * signals.
 */
#include "core/picker/PickerTag.h"
#include "core/picker/frm_Pathfinder.h"
#include "core/widgets/DirListBox.h"
#include "core/widgets/DriveListBox.h"
#include "core/widgets/FileListBox.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QDir>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

TEST(PickerTag, NamesTheCaller)
{
    using Kind = PickerCaller::Kind;
    const struct {
        QString tag;
        PickerCaller caller;
    } cases[] = {
        {u"EDITOR"_s, {Kind::Editor}},
        {u"Editor"_s, {}},
        {u"frm_path.Text1(0)"_s, {Kind::PathRow, 0}},
        {u"frm_path.Text1(3)"_s, {Kind::PathRow, 3}},
        {u"frm_path.Text1(10)"_s, {Kind::PathRow, 10}},
        {u"frm_path.Text1(11)"_s, {Kind::PathRow, 11}},
        {u"frm_path.Text1(12)"_s, {}},
        {u"frm_path.Text1()"_s, {}},
        {u"frm_path.Text1(x)"_s, {}},
        {u"frm_path.Text2(1)"_s, {}},
        {u"FRM_PATH.TEXT1(1)"_s, {}},
        {QString(), {}},
    };
    // Only the exact, case-sensitive EDITOR and frm_path.Text1(n) with n from 0 to 11 name a
    // caller. Index 12, an empty or non-numeric index, another control and a different case all
    // give the empty caller.
    for (const auto& c : cases)
        EXPECT_EQ(pickerCaller(c.tag), c.caller) << c.tag.toStdString();
    EXPECT_EQ(pathRowTag(3), u"frm_path.Text1(3)"_s);
    EXPECT_EQ(pathRowTag(11), u"frm_path.Text1(11)"_s);
}

class PickerTest : public MainWindowFixture {
protected:
    PickerTest()
    {
        // Two of the three files are .exe files, one of them in Sub, and Empty holds no file.
        write("C:\\TOOLS\\edit.exe", "");
        write("C:\\TOOLS\\readme.txt", "");
        write("C:\\TOOLS\\Sub\\other.exe", "");
        std::filesystem::create_directories(native("C:\\TOOLS\\Empty"));
    }

    std::unique_ptr<frm_Pathfinder> makePicker()
    {
        // Both callbacks only log, so a test can compare which caller received what.
        return std::make_unique<frm_Pathfinder>(
            frm_Pathfinder::Services {state, prompter, paths, settings},
            frm_Pathfinder::Callers {[this] { log.push_back("editorPicked"); },
                                     [this](int row, const QString& folder) {
                                         log.push_back("row " + std::to_string(row) + ": " + folder.toStdString());
                                     }});
    }

    // setCurrentItem emits no itemClicked, so the helper emits it as a mouse click would. The
    // ASSERT leaves only this helper, not the calling test.
    static void clickFile(frm_Pathfinder& picker, const QString& name)
    {
        const QList<QListWidgetItem*> items = picker.File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        picker.File1->setCurrentItem(items.first());
        emit picker.File1->itemClicked(items.first());
    }
};

TEST_F(PickerTest, StartsInTheCurrentFolderWithProgramsListed)
{
    const QString current = QDir::currentPath();
    // The current folder is changed only around construction, so the picker must read it while
    // being built.
    QDir::setCurrent(QString::fromStdString(native("C:\\TOOLS").string()));
    const auto picker = makePicker();
    QDir::setCurrent(current);

    EXPECT_EQ(picker->windowTitle(), u"Pfad wählen"_s);
    // The native temporary path is shown back as C:\TOOLS.
    EXPECT_EQ(picker->Drive1->drive(), u"C:"_s);
    EXPECT_EQ(picker->Dir1->path(), u"C:\\TOOLS"_s);
    EXPECT_EQ(picker->File1->path(), u"C:\\TOOLS"_s);
    // Of edit.exe and readme.txt only one is listed, and Command1 waits for a click.
    EXPECT_EQ(picker->File1->count(), 1);
    EXPECT_FALSE(picker->Command1->isEnabled());
    EXPECT_TRUE(picker->Command2->isEnabled());
}

TEST_F(PickerTest, TakesTheClickedFileForTheEditorChoice)
{
    const auto picker = makePicker();
    picker->Tag = u"EDITOR"_s;
    // The lower-case folder typed here is shown in the folder's own spelling, C:\TOOLS, in the
    // editor path below.
    picker->Dir1->setPath(u"c:\\tools"_s);
    EXPECT_FALSE(picker->Command1->isEnabled());
    clickFile(*picker, u"edit.exe"_s);
    EXPECT_TRUE(picker->Command1->isEnabled());
    // The click alone sets SelectedEditor. The setting and the callback wait for Command1.
    EXPECT_EQ(state.SelectedEditor, u"C:\\TOOLS\\edit.exe"_s);

    picker->Command1->click();
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(settings.readText(setting::UserEditor), u"C:\\TOOLS\\edit.exe"_s);
    EXPECT_EQ(log, Log {"editorPicked"});
}

TEST_F(PickerTest, GivesAPathRowTheFolderOfTheClickedFile)
{
    const auto picker = makePicker();
    picker->Tag = pathRowTag(11);
    picker->File1->setPattern(u"other.exe"_s);
    picker->Dir1->setPath(u"C:\\TOOLS\\Sub"_s);
    clickFile(*picker, u"other.exe"_s);
    // The folder list moves on after the click; the file stays where it was.
    emit picker->Dir1->folderChosen(u"C:\\TOOLS\\Empty"_s);
    EXPECT_EQ(picker->File1->count(), 0);
    EXPECT_TRUE(picker->Command1->isEnabled()) << "never disabled again";

    picker->Command1->click();
    EXPECT_EQ(log, Log {"row 11: C:\\TOOLS\\Sub"});
    // A path row caller leaves the editor setting untouched.
    EXPECT_EQ(settings.readText(setting::UserEditor), QString());
}

TEST_F(PickerTest, ADoubleClickTakesAnExistingFileAtOnce)
{
    const auto picker = makePicker();
    picker->Tag = u"frm_path.Text1(3)"_s;
    picker->Dir1->setPath(u"C:\\TOOLS"_s);
    const QList<QListWidgetItem*> items = picker->File1->findItems(u"edit.exe"_s, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    picker->File1->setCurrentItem(items.first());
    // The file is removed between selecting it and the double-click.
    std::filesystem::remove(native("C:\\TOOLS\\edit.exe"));
    emit picker->File1->itemDoubleClicked(items.first());
    EXPECT_FALSE(picker->Command1->isEnabled()) << "the file has gone meanwhile";
    EXPECT_TRUE(log.empty());

    write("C:\\TOOLS\\edit.exe", "");
    emit picker->File1->itemDoubleClicked(items.first());
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(log, Log {"row 3: C:\\TOOLS"});
}

TEST_F(PickerTest, AnyOtherTagOrAbbrechenDeliversNothing)
{
    // Tags that name no caller still accept the dialog but deliver nothing.
    for (const QString& tag : {u"frm_EDITOR"_s, QString()}) {
        const auto picker = makePicker();
        picker->Tag = tag;
        picker->Dir1->setPath(u"C:\\TOOLS"_s);
        clickFile(*picker, u"edit.exe"_s);
        picker->Command1->click();
        EXPECT_EQ(picker->result(), QDialog::Accepted);
    }
    const auto picker = makePicker();
    picker->Tag = u"EDITOR"_s;
    picker->Dir1->setPath(u"C:\\TOOLS"_s);
    clickFile(*picker, u"edit.exe"_s);
    // Command2 rejects, and neither the setting nor any callback is touched.
    picker->Command2->click();
    EXPECT_EQ(picker->result(), QDialog::Rejected);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(settings.readText(setting::UserEditor), QString());
}

TEST_F(PickerTest, AFolderThatCannotBeOpenedIsReportedAndTheListStays)
{
    const auto picker = makePicker();
    picker->Dir1->setPath(u"C:\\TOOLS"_s);
    // Error 76 is reported with a German text and its number.
    prompter.expectMessage(u"Pfad nicht gefunden; 76"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    emit picker->Dir1->folderChosen(u"C:\\TOOLS\\Gone"_s);
    // The folder list and the file list both stay at C:\TOOLS.
    EXPECT_EQ(picker->Dir1->path(), u"C:\\TOOLS"_s);
    EXPECT_EQ(picker->File1->count(), 1);
}

}
}
