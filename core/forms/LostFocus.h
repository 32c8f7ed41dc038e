#pragma once

#include <functional>

class QWidget;

namespace quilmar {

// Runs the handler when the control hands the focus to another control of
// its window (a click, Tab, a shortcut): the kit's lost-focus event. A
// drop-down list or menu opening and a change of the active window (a box
// the program raises, the handler's own message box included, or another
// program) take the focus without it, so the handler never enters itself.
void onLostFocus(QWidget& control, std::function<void()> handler);

}
