/*
 * Defers an action until a window's first paint has been handled, through a one-shot event filter
 * that the window owns.
 */
#include "platform/widgets/FirstPaint.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace kit {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint event is seen before it is handled.
            QTimer::singleShot(0, watched, std::move(action_));
            deleteLater();
        }
        // Returning false lets the paint go on to the window.
        return false;
    }

private:
    std::function<void()> action_;
};

}

void afterFirstPaint(QWidget& window, std::function<void()> action)
{
    if (!window.isVisible()) {
        action();
        return;
    }
    new FirstPaintWatch(window, std::move(action));
}

}
