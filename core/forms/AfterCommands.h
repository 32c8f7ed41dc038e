#pragma once

#include <QObject>

#include <functional>

namespace quilmar {

// Runs the action once control is back in the main event loop, that is once
// no command runs any more, nor a wait or a modal box inside one. Dropped
// when the context object goes first.
void afterCommands(QObject* context, std::function<void()> action);

}
