#pragma once

#include <QWidget>

#include <functional>

namespace kit {

// Runs the action once the window has been painted for the first time, when
// the event that painted it has been handled; at once when the window is not
// visible, since then nothing paints it.
void afterFirstPaint(QWidget& window, std::function<void()> action);

}
