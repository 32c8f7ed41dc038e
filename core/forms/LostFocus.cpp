/*
 * Attaches an event filter, owned by the control, that calls the handler on each focus-out except
 * those caused by a popup or a change of the active window.
 */
#include "core/forms/LostFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

#include <utility>

namespace quilmar {

namespace {

class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QWidget& control, std::function<void()> handler)
        : QObject(&control)
        , handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false on every path means the filter never consumes an event, so the control
        // still handles its own focus-out.
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

}

void onLostFocus(QWidget& control, std::function<void()> handler)
{
    control.installEventFilter(new LostFocusFilter(control, std::move(handler)));
}

}
