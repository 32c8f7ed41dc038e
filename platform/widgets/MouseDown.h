#pragma once

#include <QWidget>

#include <functional>

namespace kit {

// A control's mouse-down handler as the kit's windows have them: the button
// (1 left, 2 right, 4 middle), the keys held as bits (1 Shift, 2 Ctrl,
// 4 Alt), and the point in twips (15 to a pixel) from the control's top-left
// corner.
using MouseDownHandler = std::function<void(int button, int shift, float x, float y)>;

// Runs the handler for each press of a mouse button on the control, also a
// right press on a button, for which Qt has no signal. The control handles
// the press first, so the handler sees what it changed (a list's selection).
// Presses of the withheld buttons never reach the control: a right press
// leaves a list's selection as it is, as on Windows. The second press of a
// double click runs no handler. The press belongs to the control and does not
// go on to the window around it. Register an editable combo box after making
// it editable. The registration lives as long as the control.
void onMouseDown(QWidget* control, MouseDownHandler handler, Qt::MouseButtons withheld = Qt::NoButton);

}
