// The editor on the demo installation: Quilmar's own windows and INI-file
// menu, in this process, start the demo's real editor stand-ins, which
// record how they were started.
#include "common/ini/IniAccess.h"
#include "common/trace/TraceWriter.h"
#include "core/editor/OpenInEditor.h"
#include "core/inimenu/IniFileMenu.h"
#include "core/paths/ToolFolder.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/widgets/DirListBox.h"
#include "core/widgets/DriveListBox.h"
#include "core/widgets/FileListBox.h"
#include "core/windows/SettingsWindows.h"
#include "platform/process/NativeProcessStarter.h"
#include "platform/settings/IniSettingsStore.h"
#include "tests/support/ModalWindow.h"
#include "tests/core/support/StandingFrame.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/DemoRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedPrompter.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using kit::test::whenModal;

namespace fs = std::filesystem;

// The last line a stand-in recorded, once it has.
std::string lastRecord(const fs::path& log)
{
    kit::test::demo::waitFor([&] { return fs::exists(log); });
    std::string text = kit::test::readFile(log);
    // Trailing newlines are removed so rfind finds the break before the last line. With no break,
    // rfind gives npos, npos + 1 wraps to 0, and the whole text is returned.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

TEST(EditorOnTheDemo, AnOwnEditorPickedThroughThePickerOpensQuilmarIni)
{
    kit::test::TempFolder temp;
    const fs::path target = temp / "demo";
    kit::test::demo::copyDemo(target);
    const kit::test::ScopedEnv machine("KIT_MACHINE_CONFIG", (target / "machine.ini").string());

    // The user's own editor: a program without an extension in a folder of
    // its own.
    const fs::path drive = target / "c";
    fs::create_directories(drive / "Tools");
    // A copy of the demo's default editor, without an extension and in a folder of its own,
    // records its start in myedit.log beside it.
    fs::copy_file(drive / "WINDOWS" / "system32" / "notepad.exe", drive / "Tools" / "myedit");

    const kit::PathMapper paths({{"C:", drive}, {"Z:", "/"}});
    ProgramState state;
    state.SystemDir = u"C:\\WINDOWS\\system32"_s;
    kit::test::ScriptedPrompter prompter;
    kit::TraceWriter trace(drive / "QUILMAR");
    kit::IniAccess ini(prompter, paths);
    kit::IniSettingsStore store(temp / "settings");
    QuilmarSettings settings(store, prompter);
    // A fresh settings store, so this is the default editor.
    state.EditorPath = settings.readText(setting::Editor);
    ToolFolderTable tools(ini, u"C:\\QUILMAR"_s);
    kit::NativeProcessStarter processes(paths, {}, {});
    SettingsWindows windows({state, prompter, paths, ini, settings, trace, u"C:\\QUILMAR"_s});
    StandingFrame frame;
    // The editor-choice callback opens the settings window that picks an editor; the other
    // callback does nothing.
    IniFileMenu menu({state, prompter, tools, OpenInEditor(state, processes), [&] { windows.ShowEditorChoice(); },
                      [] {}, u"C:\\QUILMAR"_s},
                     frame);
    const auto openQuilmarIni = [&] {
        // edit_ini_Click asks whether to reconfigure before opening, and the scripted answer is
        // No.
        prompter.expectMessage(testing::_, kit::BoxStyle::YesNo + kit::BoxStyle::Question, u"Rekonfigurieren?"_s,
                               kit::BoxButton::No);
        menu.edit_ini_Click(1);
    };
    const std::string quilmarIni = "\"" + (drive / "QUILMAR" / "quilmar.ini").string() + "\"";

    // The default editor is the demo's notepad.exe.
    openQuilmarIni();
    EXPECT_EQ(lastRecord(drive / "WINDOWS" / "system32" / "notepad.exe.log"), quilmarIni);

    // whenModal runs a handler once the window opens modally. The picker's handler is nested
    // because the picker opens from the editor window's Open button.
    whenModal<frm_EDITOR>([&](frm_EDITOR& editor) {
        whenModal<frm_Pathfinder>([&](frm_Pathfinder& picker) {
            picker.Drive1->setCurrentIndex(picker.Drive1->findText(u"c:"_s));
            // Setting the index emits no activated signal, so it is emitted here as a user's pick
            // would.
            emit picker.Drive1->activated(picker.Drive1->currentIndex());
            emit picker.Dir1->folderChosen(u"C:\\Tools"_s);
            const QList<QListWidgetItem*> items = picker.File1->findItems(u"myedit"_s, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            picker.File1->setCurrentItem(items.first());
            emit picker.File1->itemDoubleClicked(items.first());
        });
        editor.Command_Open->click();
        QListWidget& list = *editor.List1;
        // After the pick the list has two entries, and the second is the picked program.
        ASSERT_EQ(list.count(), 2);
        list.setCurrentRow(1);
        emit list.itemClicked(list.item(1));
        editor.OKButton->click();
    });
    windows.ShowEditorChoice();
    // The chosen path is stored as an upper-case Windows path on drive C:.
    EXPECT_EQ(state.EditorPath, u"C:\\TOOLS\\MYEDIT"_s);

    openQuilmarIni();
    // The same menu entry now starts the picked program with the same quoted argument.
    EXPECT_EQ(lastRecord(drive / "Tools" / "myedit.log"), quilmarIni);
}

}
}
