/*
 * Starts the editor named by EditorPath on the file; EditorPath is read at each call, so a newly
 * chosen editor applies at once.
 */
#include "core/editor/OpenInEditor.h"

#include "core/state/ProgramState.h"

namespace quilmar {

OpenInEditor::OpenInEditor(const ProgramState& state, kit::ProcessStarter& processes)
    : state_(state)
    , processes_(processes)
{
}

void OpenInEditor::operator()(const QString& file, kit::WindowStyle window) const
{
    processes_.startWithFile(state_.EditorPath, file, window);
}

}
