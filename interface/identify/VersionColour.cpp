/*
 * Colours the version label's text by changing WindowText in a copy of the label's palette, green
 * for the reference version and red otherwise.
 */
#include "interface/identify/VersionColour.h"

#include <QLabel>

namespace quilmar {

void setVersionColour(QLabel& label, bool isReference)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, isReference ? QColor(0, 128, 0) : QColor(255, 0, 0));
    label.setPalette(palette);
}

}
