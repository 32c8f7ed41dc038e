#include "platform/widgets/MouseDown.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace kit {

namespace {

constexpr float twipsPerPixel = 15.0F;

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

bool isMouseButtonEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

// Owned by the control. Watches the widgets that receive the control's
// presses: the control itself, the viewport of a list or text box, the line
// edit of an editable combo box.
class MouseDownFilter : public QObject {
public:
    MouseDownFilter(QWidget* control, MouseDownHandler handler, Qt::MouseButtons withheld)
        : QObject(control)
        , control_(control)
        , handler_(std::move(handler))
        , withheld_(withheld)
    {
    }

    void watch(QWidget* target)
    {
        target->setAttribute(Qt::WA_NoMousePropagation);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (delivering_)
            return false;
        // The menu that a right press opens on some controls is part of the press.
        if (event->type() == QEvent::ContextMenu)
            return withheld_.testFlag(Qt::RightButton) && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
        if (!isMouseButtonEvent(event->type()))
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = buttonCode(mouse->button());
        if (button == 0)
            return false;
        const bool withheld = withheld_.testFlag(mouse->button());
        if (event->type() != QEvent::MouseButtonPress)
            return withheld;

        if (!withheld) {
            // The control first, past this filter.
            delivering_ = true;
            QCoreApplication::sendEvent(watched, event);
            delivering_ = false;
        }
        const QPointF point = static_cast<QWidget*>(watched)->mapTo(control_, mouse->position());
        // A copy: the handler may end the control and with it this filter.
        const MouseDownHandler handler = handler_;
        handler(button, shiftCode(mouse->modifiers()), float(point.x()) * twipsPerPixel, float(point.y()) * twipsPerPixel);
        return true;
    }

private:
    QWidget* control_;
    MouseDownHandler handler_;
    Qt::MouseButtons withheld_;
    bool delivering_ = false;
};

}

void onMouseDown(QWidget* control, MouseDownHandler handler, Qt::MouseButtons withheld)
{
    auto* filter = new MouseDownFilter(control, std::move(handler), withheld);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        filter->watch(area->viewport());
        return;
    }
    filter->watch(control);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        filter->watch(combo->lineEdit());
}

}
