/*
 * Passes every press except a right press on to the list, then signals each press.
 */
#include "messenger/RecipientList.h"

#include <QMouseEvent>

namespace munvale {

void RecipientList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        QListWidget::mousePressEvent(event);
    emit mousePressed(event->button());
}

}
