#pragma once

#include <QObject>

#include <functional>

namespace quilmar {

// Runs the action once control is back in the main event loop, that is once
// no command runs any more: none is inside a wait, a box or a modal window
// (kit::RunningCommand counts them). Dropped when the context object goes
// first.
void afterCommands(QObject* context, std::function<void()> action);

}
