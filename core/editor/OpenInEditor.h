#pragma once

#include "platform/process/ProcessStarter.h"

#include <QString>

namespace quilmar {

struct ProgramState;

// How every text file is shown: the user's editor program (EditorPath) is
// started with the file's path as its one argument, blanks and all, in a
// window of its own; nothing waits for it. The path reaches the editor in the
// form it reads and spelled as the existing file is. Whether the file exists
// is the caller's concern; the editor decides what to show for a missing one.
class OpenInEditor {
public:
    OpenInEditor(const ProgramState& state, kit::ProcessStarter& processes);

    // Throws the start's AppError: 5 when EditorPath is empty or cannot be
    // run, 53 when the editor is not there, 76 when its folder is not.
    void operator()(const QString& file, kit::WindowStyle window = kit::WindowStyle::NormalFocus) const;

private:
    const ProgramState& state_;
    kit::ProcessStarter& processes_;
};

}
