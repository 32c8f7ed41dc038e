#pragma once

#include <QColor>

class QWidget;

namespace quilmar {

// The kit's text colours.
inline const QColor redText(255, 0, 0);
inline const QColor greenText(0, 128, 0);

// A control's text colour (a label's caption, a box's text).
void setTextColour(QWidget& control, const QColor& colour);
QColor textColour(const QWidget& control);

}
