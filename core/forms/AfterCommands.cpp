#include "core/forms/AfterCommands.h"

#include "platform/command/RunningCommand.h"

#include <QTimer>

#include <utility>

namespace quilmar {

namespace {

// How often a request made while a command runs looks again.
constexpr int retryMs = 50;

void attempt(QObject* context, std::function<void()> action, int delayMs)
{
    QTimer::singleShot(delayMs, context, [context, action = std::move(action)]() mutable {
        // A timer fires inside a command only while the command runs events,
        // that is in one of its waits, boxes or modal windows; each counts.
        if (kit::RunningCommand::count() > 0) {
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
