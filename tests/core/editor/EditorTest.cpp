/*
 * Tests the editor choice. editorList builds the candidate editors from the usual editor programs
 * that exist on disk, followed by the user's own editor. frm_EDITOR shows that list and writes the
 * choice to the run state and the settings. OpenInEditor starts the chosen editor on a file.
 * EditorTest uses the MainWindowFixture fakes (drive, settings, prompter, process starter), and
 * makeWindow builds a fresh window each time, so a later window loads what an earlier one saved.
 */
#include "core/editor/EditorList.h"
#include "core/editor/OpenInEditor.h"
#include "core/editor/frm_EDITOR.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class EditorTest : public MainWindowFixture {
protected:
    // Set before any window exists, because editorList and the window look for the system editor
    // in this folder.
    EditorTest() { state.SystemDir = u"C:\\WINDOWS\\system32"_s; }

    // Creates a file at the given Windows path on the fixture's fake drive; only its existence
    // matters to the editor list.
    void program(const std::string& windowsPath) { write(windowsPath, "program"); }

    // The last service stands in for the file picker that Command_Open asks for, and only counts
    // calls in pickerShown.
    std::unique_ptr<frm_EDITOR> makeWindow()
    {
        return std::make_unique<frm_EDITOR>(
            frm_EDITOR::Services {state, prompter, paths, settings, trace, [this] { ++pickerShown; }});
    }

    // Reads the list texts in row order, so a whole list compares against one QStringList.
    static QStringList entries(const QListWidget& list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts += list.item(row)->text();
        return texts;
    }

    // The row is made current before itemClicked is emitted by hand, so the handler finds the item
    // selected just as a real click would leave it.
    static void click(QListWidget& list, int row)
    {
        list.setCurrentRow(row);
        emit list.itemClicked(list.item(row));
    }

    int pickerShown = 0;
};

TEST_F(EditorTest, ListsTheUsualEditorsThatExistThenTheOwnOneInUpperCase)
{
    // With no editor files and no own editor, the list is empty.
    EXPECT_TRUE(editorList(paths, state.SystemDir, QString()).isEmpty()) << "a PC without any";

    program("C:\\UltraEdit\\UEDIT32.EXE");
    program("C:\\WINDOWS\\system32\\notepad.exe");
    program("C:\\Programme\\Windows NT\\Zubehör\\wordpad.exe");
    program("C:\\Tools\\Meine Editoren\\straße");
    // The order is fixed by the list, not by the order the files were written: system editor
    // first, then the Programme one, then the third usual one, with the own editor last. Each
    // entry is upper-cased.
    EXPECT_EQ(editorList(paths, state.SystemDir, u"C:\\Tools\\Meine Editoren\\straße"_s),
              (QStringList {u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE"_s, u"C:\\PROGRAMME\\WINDOWS NT\\ZUBEHÖR\\WORDPAD.EXE"_s,
                            u"C:\\ULTRAEDIT\\UEDIT32.EXE"_s, u"C:\\TOOLS\\MEINE EDITOREN\\STRAßE"_s}));

    // An own editor that is one of the usual ones is listed twice; one that
    // has gone is not listed.
    EXPECT_EQ(editorList(paths, state.SystemDir, u"c:\\ultraedit\\uedit32.exe"_s).mid(2),
              (QStringList {u"C:\\ULTRAEDIT\\UEDIT32.EXE"_s, u"C:\\ULTRAEDIT\\UEDIT32.EXE"_s}));
    // A missing own editor leaves only the three usual editors that exist.
    EXPECT_EQ(editorList(paths, state.SystemDir, u"C:\\Tools\\gone.exe"_s).size(), 3);
}

TEST_F(EditorTest, LoadingShowsTheCurrentEditorAndListsTheOwnOneLast)
{
    program("C:\\WINDOWS\\system32\\notepad.exe");
    program("C:\\Tools\\myedit");
    // The own editor comes from the UserEditor setting; the current editor comes from
    // state.EditorPath.
    settings.writeText(setting::UserEditor, u"C:\\Tools\\myedit"_s);
    state.EditorPath = u"c:\\windows\\system32\\notepad.exe"_s;

    const auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), u"Editor Auswählen"_s);
    // Text1 shows the current editor upper-cased, although EditorPath is stored in lower case.
    EXPECT_EQ(window->Text1->text(), u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE"_s);
    EXPECT_EQ(entries(*window->List1), (QStringList {u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE"_s, u"C:\\TOOLS\\MYEDIT"_s}));
    // Nothing is preselected, even though the current editor is in the list.
    EXPECT_TRUE(window->List1->selectedItems().isEmpty());
    // Loading copies the UserEditor setting, as stored and not upper-cased, into SelectedEditor.
    EXPECT_EQ(state.SelectedEditor, u"C:\\Tools\\myedit"_s);

    // " löschen" forgets the own editor.
    window->Erase->click();
    // Erase clears the setting to empty text and removes the own editor's row.
    EXPECT_EQ(settings.readText(setting::UserEditor), QString());
    EXPECT_EQ(entries(*window->List1), QStringList {u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE"_s});

    window->Command_Open->click();
    EXPECT_EQ(pickerShown, 1);
}

TEST_F(EditorTest, AClickChangesTheEditorForTheRunOnlyUntilItIsTaken)
{
    program("C:\\WINDOWS\\system32\\notepad.exe");
    program("C:\\UltraEdit\\UEDIT32.EXE");
    state.EditorPath = u"C:\\WINDOWS\\system32\\notepad.exe"_s;

    // Click, then "Abbrechen": in use for the rest of the run, not saved.
    auto window = makeWindow();
    // Row 1 is the second usual editor in the fixed order.
    click(*window->List1, 1);
    EXPECT_EQ(window->Text1->text(), u"C:\\ULTRAEDIT\\UEDIT32.EXE"_s);
    window->CancelButton->click();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    // The click alone already put the upper-cased path into the run state, and cancelling does not
    // undo it.
    EXPECT_EQ(state.EditorPath, u"C:\\ULTRAEDIT\\UEDIT32.EXE"_s);
    // The Editor setting was never written, so it reads as its default.
    EXPECT_EQ(settings.readText(setting::Editor), u"c:\\windows\\system32\\notepad.exe"_s) << "the default";

    // A double click keeps it.
    window = makeWindow();
    click(*window->List1, 0);
    // A double click accepts the dialog and stores the clicked entry, upper-cased, in both the
    // state and the setting.
    emit window->List1->itemDoubleClicked(window->List1->item(0));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(state.EditorPath, u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE"_s);
    EXPECT_EQ(settings.readText(setting::Editor), u"C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE"_s);

    // "Übernehmen" takes a typed path as typed.
    window = makeWindow();
    // A typed path is stored exactly as typed, with no upper-casing.
    window->Text1->setText(u"c:\\ultraedit\\uedit32.exe"_s);
    window->OKButton->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(state.EditorPath, u"c:\\ultraedit\\uedit32.exe"_s);
    EXPECT_EQ(settings.readText(setting::Editor), u"c:\\ultraedit\\uedit32.exe"_s);
}

TEST_F(EditorTest, TakingAnEditorThatIsNotThereIsRefused)
{
    // The folder exists, so the third input below is a real path that is a directory rather than a
    // program.
    std::filesystem::create_directories(native("C:\\WINDOWS\\system32"));
    state.EditorPath = u"C:\\OLD\\editor.exe"_s;
    // Three refused inputs: empty text, a file that does not exist, and an existing directory.
    for (const QString& typed : {QString(), u"C:\\Nowhere\\editor.exe"_s, u"C:\\WINDOWS\\system32"_s}) {
        SCOPED_TRACE(typed.toStdString());
        const auto window = makeWindow();
        window->show();
        window->Text1->setText(typed);
        // Each refusal must show exactly this one critical box; the scripted prompter checks its
        // text, style and title.
        prompter.expectMessage(u"Der angegebene Editor kann nicht benutzt werden."_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, u"Auswahl Editor"_s, kit::BoxButton::Ok);
        window->OKButton->click();
        // On refusal the dialog does not close, and neither the state nor the setting changes.
        EXPECT_TRUE(window->isVisible()) << "stays open";
        EXPECT_EQ(state.EditorPath, u"C:\\OLD\\editor.exe"_s);
        EXPECT_EQ(settings.readText(setting::Editor), u"c:\\windows\\system32\\notepad.exe"_s);
    }
}

TEST_F(EditorTest, OpensTheFileAsOneArgumentOfTheEditor)
{
    state.EditorPath = u"C:\\Program Files\\UltraEdit\\UEDIT32.EXE"_s;
    // Each call reads the EditorPath that is current at the time of the call.
    const OpenInEditor open(state, processes);
    // The path, spaces included, is passed as one argument. The working folder stays empty.
    open(u"C:\\SPARLINT\\Batch\\Batch Exp.CTL"_s, kit::WindowStyle::MinimizedFocus);
    open(u"C:\\QUILMAR\\Quilmar1.trc"_s);
    ASSERT_EQ(processes.starts.size(), 2u);
    EXPECT_EQ(processes.starts[0], (kit::ProcessStart {u"C:\\Program Files\\UltraEdit\\UEDIT32.EXE"_s,
                                                       {u"C:\\SPARLINT\\Batch\\Batch Exp.CTL"_s}, QString(),
                                                       kit::WindowStyle::MinimizedFocus}));
    EXPECT_EQ(processes.starts[1].arguments, QStringList {u"C:\\QUILMAR\\Quilmar1.trc"_s});
    // Without a window style, the editor starts normal with focus.
    EXPECT_EQ(processes.starts[1].window, kit::WindowStyle::NormalFocus);

    // Once the fake starter fails, the AppError passes out of open unchanged and is not shown in a
    // box.
    processes.failure = kit::AppError {53, u"File not found"_s};
    try {
        open(u"C:\\QUILMAR\\Quilmar1.trc"_s);
        ADD_FAILURE() << "the start's failure reaches the caller";
    } catch (const kit::AppError& error) {
        EXPECT_EQ(error.number, 53);
    }
}

}
}
