#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace quilmar::test {

// Runs the action on the next modal window of the class once it shows, from
// inside its event loop, as a user would act on it. Gives up after a few
// seconds, so a window that never shows fails its test instead of hanging.
template <class Window>
void whenModal(std::function<void(Window&)> action)
{
    constexpr int pollMs = 10;
    constexpr int tries = 500;
    auto* timer = new QTimer;
    timer->setInterval(pollMs);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action), left = tries]() mutable {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window && --left > 0)
            return;
        timer->stop();
        timer->deleteLater();
        if (!window)
            return;
        const QPointer<Window> shown(window);
        action(*window);
        // A failed check leaves no window open for the test to wait on.
        if (shown && shown->isVisible())
            shown->reject();
    });
    timer->start();
}

}
