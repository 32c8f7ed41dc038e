#pragma once

#include "core/editor/frm_EDITOR.h"
#include "core/forms/WindowHolder.h"
#include "core/pathsettings/frm_path.h"
#include "core/picker/frm_Pathfinder.h"

namespace quilmar {

// The editor choice frm_EDITOR, the path settings frm_path and the file
// picker frm_Pathfinder that both of them call, each kept by its holder. A
// window shown here is unloaded when it closes, so each showing sets it up
// anew.
class SettingsWindows {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        kit::TraceWriter& trace;
        QString programFolder; // Windows form
    };

    explicit SettingsWindows(const Services& services);

    // Modal.
    void ShowEditorChoice();
    void ShowPathSettings();

    // One that is not loaded is left alone.
    void UnloadPathSettings();

    WindowHolder<frm_EDITOR>& editorChoice() { return editor_; }
    WindowHolder<frm_path>& pathSettings() { return path_; }
    WindowHolder<frm_Pathfinder>& picker() { return picker_; }

private:
    // Shows the picker for one caller; see frm_path::Services::pick.
    void pick(const QString& pattern, const QString& tag, const QString& folder);

    Services services_;
    WindowHolder<frm_EDITOR> editor_;
    WindowHolder<frm_path> path_;
    WindowHolder<frm_Pathfinder> picker_;
};

}
