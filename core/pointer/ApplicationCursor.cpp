/*
 * Acts as the pointer display for as long as it lives, and shows the hourglass as one application
 * override cursor.
 */
#include "core/pointer/ApplicationCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quilmar {

ApplicationCursor::ApplicationCursor()
{
    setPointerDisplay(this);
}

ApplicationCursor::~ApplicationCursor()
{
    setPointerDisplay(nullptr);
}

void ApplicationCursor::show(bool hourglass)
{
    if (!hourglass) {
        // Qt keeps override cursors on a stack; the kit has one pointer.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        // Replacing the top cursor rather than pushing another means a single default call removes
        // it.
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

}
