/*
 * Creates each of the three windows on demand from the factory given to its holder. The editor
 * choice and the path settings are wired to pick(), and the picker reports back to both of them.
 */
#include "core/windows/SettingsWindows.h"

#include "core/widgets/DirListBox.h"
#include "core/widgets/FileListBox.h"

using namespace Qt::StringLiterals;

namespace quilmar {

SettingsWindows::SettingsWindows(const Services& services)
    : services_(services)
    , editor_([this] {
        // The editor choice asks only for programs: pattern "*.exe", tag "EDITOR" and no starting
        // folder.
        return std::make_unique<frm_EDITOR>(frm_EDITOR::Services {
            services_.state, services_.prompter, services_.paths, services_.settings, services_.trace,
            [this] { pick(u"*.exe"_s, u"EDITOR"_s, QString()); }});
    })
    , path_([this] {
        return std::make_unique<frm_path>(frm_path::Services {
            services_.prompter, services_.paths, services_.ini, services_.settings, services_.programFolder,
            [this](const QString& pattern, const QString& tag, const QString& folder) { pick(pattern, tag, folder); }});
    })
    , picker_([this] {
        // The picker's callers reload the editor choice and write a chosen folder into a row of
        // the path settings.
        return std::make_unique<frm_Pathfinder>(
            frm_Pathfinder::Services {services_.state, services_.prompter, services_.paths, services_.settings},
            frm_Pathfinder::Callers {
                [this] { editor_.get().Form_Load(); },
                [this](int row, const QString& folder) { path_.get().setRowText(row, folder); }});
    })
{
}

void SettingsWindows::ShowEditorChoice()
{
    editor_.showModal();
}

void SettingsWindows::ShowPathSettings()
{
    path_.showModal();
}

void SettingsWindows::UnloadPathSettings()
{
    path_.unload();
}

void SettingsWindows::pick(const QString& pattern, const QString& tag, const QString& folder)
{
    picker_.showModal([&](frm_Pathfinder& picker) {
        picker.File1->setPattern(pattern);
        picker.Tag = tag;
        // An empty folder keeps the picker's current folder; a folder that is not there makes
        // Dir1->setPath throw.
        if (!folder.isEmpty())
            picker.Dir1->setPath(folder);
        return true;
    });
}

}
