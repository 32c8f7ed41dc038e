#pragma once

#include "core/editor/OpenInEditor.h"
#include "platform/prompt/Prompter.h"

#include <QString>

#include <functional>

namespace quilmar {

class MainWindowFrame;
class ToolFolderTable;
struct ProgramState;

// "&Datei" / "&Öffnen" / "*.&INI": eight INI files of the kit and of the
// suite's tools, each opened in the user's editor. When the editor cannot be
// started, the editor choice opens and a newly chosen editor gets one more
// try. After quilmar.ini Quilmar offers to run its start-up again.
class IniFileMenu {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        ToolFolderTable& tools;
        OpenInEditor editor;
        // The editor choice window frm_EDITOR, modal.
        std::function<void()> showEditorChoice;
        // The main window's start-up, run again on the open window.
        std::function<void()> reconfigure;
        QString programFolder; // Windows form
    };

    IniFileMenu(const Services& services, MainWindowFrame& frame);

    // Index 1 to 8; any other does nothing.
    void edit_ini_Click(int index);

private:
    // Whether the editor runs with the file.
    bool openWithRecovery(const QString& file);

    Services services_;
    MainWindowFrame& frame_;
};

}
