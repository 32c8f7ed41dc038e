#include "core/mainwindow/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace quilmar {

void setHourglass()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void setDefaultPointer()
{
    // Qt keeps override cursors on a stack; the kit has one pointer.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

}
