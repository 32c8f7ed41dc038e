#include "core/widgets/TextColour.h"

#include <QPalette>
#include <QWidget>

namespace quilmar {

void setTextColour(QWidget& control, const QColor& colour)
{
    QPalette palette = control.palette();
    // A label draws with WindowText, an editable box with Text.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control.setPalette(palette);
}

QColor textColour(const QWidget& control)
{
    return control.palette().color(QPalette::Text);
}

}
