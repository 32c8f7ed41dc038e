/*
 * Tests the settings windows by answering their modal dialogs. whenModal registers a handler that
 * runs when a dialog of that type is shown modally. A handler registered inside another applies to
 * the picker the outer dialog opens. The MainWindowFixture supplies the state, the settings, files
 * on the mapped drives, ini reading, recorded process starts and the main form. Each test ends by
 * checking what was saved and that the windows were unloaded.
 */
#include "core/windows/SettingsWindows.h"
#include "core/widgets/DirListBox.h"
#include "core/widgets/FileListBox.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/ModalWindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using kit::test::whenModal;

class SettingsWindowsTest : public MainWindowFixture {
protected:
    // Makes the single exact match current and then emits itemClicked, as a user's click would do
    // both.
    static void clickFile(frm_Pathfinder& picker, const QString& name)
    {
        const QList<QListWidgetItem*> items = picker.File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        picker.File1->setCurrentItem(items.first());
        emit picker.File1->itemClicked(items.first());
    }
};

TEST_F(SettingsWindowsTest, AnOwnEditorPickedInThePickerIsListedAndTaken)
{
    // The editor path differs from the system folder only in case.
    state.SystemDir = u"C:\\WINDOWS\\system32"_s;
    state.EditorPath = u"c:\\windows\\system32\\notepad.exe"_s;
    write("C:\\WINDOWS\\system32\\notepad.exe", "");
    write("C:\\Tools\\Mein Editor\\edit.exe", "");

    bool pickerShown = false;
    // The picker's handler is registered inside the editor dialog's handler, so it applies when
    // Command_Open shows the picker.
    whenModal<frm_EDITOR>([&](frm_EDITOR& editor) {
        whenModal<frm_Pathfinder>([&](frm_Pathfinder& picker) {
            pickerShown = true;
            EXPECT_EQ(picker.Tag, u"EDITOR"_s);
            EXPECT_EQ(picker.File1->pattern(), u"*.exe"_s);
            // Choosing a folder is played by the folder list's signal, using an upper-case
            // spelling of the folder on disk.
            emit picker.Dir1->folderChosen(u"C:\\TOOLS\\MEIN EDITOR"_s);
            clickFile(picker, u"edit.exe"_s);
            picker.Command1->click();
        });
        editor.Command_Open->click();
        // The list now holds the current editor and the picked one, the picked one shown in upper
        // case.
        ASSERT_EQ(editor.List1->count(), 2);
        EXPECT_EQ(editor.List1->item(1)->text(), u"C:\\TOOLS\\MEIN EDITOR\\EDIT.EXE"_s);
        editor.List1->setCurrentRow(1);
        emit editor.List1->itemClicked(editor.List1->item(1));
        editor.OKButton->click();
    });
    settingsWindows.ShowEditorChoice();

    EXPECT_TRUE(pickerShown);
    // UserEditor keeps the path as spelled on disk, while Editor and EditorPath take the list's
    // upper-case text.
    EXPECT_EQ(settings.readText(setting::UserEditor), u"C:\\Tools\\Mein Editor\\edit.exe"_s);
    EXPECT_EQ(state.EditorPath, u"C:\\TOOLS\\MEIN EDITOR\\EDIT.EXE"_s);
    EXPECT_EQ(settings.readText(setting::Editor), u"C:\\TOOLS\\MEIN EDITOR\\EDIT.EXE"_s);
    EXPECT_FALSE(settingsWindows.editorChoice().isLoaded());
    EXPECT_FALSE(settingsWindows.picker().isLoaded());
}

TEST_F(SettingsWindowsTest, ARowTakesTheFolderPickedForIt)
{
    // The ini names C:\YRF\OLD, which does not exist.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nYRF.INI=C:\\YRF\\OLD\n");
    write("C:\\YRF\\NEW\\yrf.ini", "");

    whenModal<frm_path>([&](frm_path& window) {
        whenModal<frm_Pathfinder>([&](frm_Pathfinder& picker) {
            EXPECT_EQ(picker.Tag, u"frm_path.Text1(2)"_s);
            // The picker starts at the nearest existing ancestor of the row's folder.
            EXPECT_EQ(picker.Dir1->path(), u"C:\\YRF"_s) << "the nearest folder that exists";
            emit picker.Dir1->folderChosen(u"C:\\YRF\\NEW"_s);
            ASSERT_EQ(picker.File1->count(), 1);
            picker.File1->setCurrentRow(0);
            // Double-clicking the only file takes its folder for the row.
            emit picker.File1->itemDoubleClicked(picker.File1->item(0));
        });
        window.Command1[2]->click();
        EXPECT_EQ(window.Text1[2]->text(), u"C:\\YRF\\NEW"_s);
        // The ini check below expects the new folder even after the window is closed with this
        // button.
        window.close_cancle->click();
    });
    settingsWindows.ShowPathSettings();

    EXPECT_EQ(iniValue("C:\\QUILMAR\\quilmar.ini", "APP", "YRF.INI"), "C:\\YRF\\NEW");
    EXPECT_FALSE(settingsWindows.pathSettings().isLoaded());
}

TEST_F(SettingsWindowsTest, UnloadingThePathSettingsEndsTheirShowing)
{
    // Unloading a window that was never loaded does nothing.
    settingsWindows.UnloadPathSettings();
    EXPECT_FALSE(settingsWindows.pathSettings().isLoaded()) << "never loaded: nothing happens";

    // Unloading from inside the modal handler ends the showing, so ShowPathSettings returns.
    whenModal<frm_path>([&](frm_path&) { settingsWindows.UnloadPathSettings(); });
    settingsWindows.ShowPathSettings();
    EXPECT_FALSE(settingsWindows.pathSettings().isLoaded());
}

TEST_F(SettingsWindowsTest, TheMainWindowsMenuOpensThemAndTheIniFiles)
{
    Form1& form = makeForm();
    state.EditorPath = u"C:\\EDIT\\notepad.exe"_s;
    bool shown = false;
    whenModal<frm_EDITOR>([&](frm_EDITOR& editor) {
        shown = true;
        editor.CancelButton->click();
    });
    // Menu items run by handler name with an index.
    form.menuHandlers().run(u"EDITOR_select_Click"_s, 0);
    EXPECT_TRUE(shown);

    // Index 8 opens Remote.ini from C:\CORVANE\BIN in the chosen editor, seen through the recorded
    // process starts.
    form.menuHandlers().run(u"edit_ini_Click"_s, 8);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, u"C:\\EDIT\\notepad.exe"_s);
    EXPECT_EQ(processes.starts[0].arguments, QStringList {u"C:\\CORVANE\\BIN\\Remote.ini"_s});
}

}
}
