#include "core/forms/AfterCommands.h"

#include <QThread>
#include <QTimer>

#include <utility>

namespace quilmar {

namespace {

// How often a request made inside a nested loop looks again.
constexpr int retryMs = 50;

void attempt(QObject* context, std::function<void()> action, int delayMs)
{
    QTimer::singleShot(delayMs, context, [context, action = std::move(action)]() mutable {
        // A timer that fires at loop level 1 fires between commands: every
        // command, and every wait inside one, runs at a deeper level.
        if (QThread::currentThread()->loopLevel() > 1) {
            attempt(context, std::move(action), retryMs);
            return;
        }
        action();
    });
}

}

void afterCommands(QObject* context, std::function<void()> action)
{
    attempt(context, std::move(action), 0);
}

}
