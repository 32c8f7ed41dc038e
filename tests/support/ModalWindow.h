#pragma once

#include "tests/support/Deadline.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kit::test {

namespace detail {

// Looks at the application's events until the window it waits for is there,
// then acts once, from a call queued behind the event, so that the window
// has handled the event itself first. Deletes itself.
class ModalWatch : public QObject {
public:
    ModalWatch(std::function<QWidget*()> find, std::function<void(QWidget&)> action)
        : find_(std::move(find)), action_(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, &ModalWatch::giveUp);
        deadline_.start(deadline(quiet::windowReady));
    }

    bool eventFilter(QObject*, QEvent*) override
    {
        if (!queued_ && find_()) {
            queued_ = true;
            QMetaObject::invokeMethod(this, &ModalWatch::act, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void act()
    {
        queued_ = false;
        const QPointer<QWidget> window = find_();
        if (!window)
            return;
        stop();
        action_(*window);
        // A failed check leaves no window open for the test to wait on.
        if (window && window->isVisible())
            window->close();
    }

    void giveUp()
    {
        stop();
        ADD_FAILURE() << "no modal window was ready to act on";
        if (QWidget* window = QApplication::activeModalWidget())
            window->close();
    }

    void stop()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        deadline_.stop();
        deleteLater();
    }

    std::function<QWidget*()> find_;
    std::function<void(QWidget&)> action_;
    QTimer deadline_;
    bool queued_ = false;
};

}

// Runs the action on the next modal window of the class once it is shown and
// ready, from inside its event loop, as a user would act on it. A window
// already modal when asked is not the next one. Fails the test and closes the
// window when none gets ready before the deadline, instead of hanging.
template <class Window>
void whenModal(std::function<bool(Window&)> ready, std::function<void(Window&)> action)
{
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    new detail::ModalWatch(
        [before, ready = std::move(ready)]() -> QWidget* {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            return window && window != before.data() && ready(*window) ? window : nullptr;
        },
        [action = std::move(action)](QWidget& window) { action(static_cast<Window&>(window)); });
}

template <class Window>
void whenModal(std::function<void(Window&)> action)
{
    whenModal<Window>([](Window&) { return true; }, std::move(action));
}

}
