#include "platform/command/RunningCommand.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace kit {

namespace {

int running = 0;

// The number of the command that runs at each depth: index 0 for the main
// event loop, n for the loop that the n-th scope runs.
std::vector<std::uint64_t> commands {1};
std::uint64_t lastNumber = 1;

void newCommandAtThisDepth()
{
    commands.resize(static_cast<std::size_t>(running) + 1);
    commands.back() = ++lastNumber;
}

// Every turn of an event loop, before it waits and when it wakes up, ends the
// command that the loop called last: the next one is another command. The
// dispatcher reports both turns; a turn inside a scope is that scope's loop.
void followEventLoops()
{
    static QPointer<QAbstractEventDispatcher> followed;
    QCoreApplication* const application = QCoreApplication::instance();
    QAbstractEventDispatcher* const dispatcher
        = application ? QAbstractEventDispatcher::instance(application->thread()) : nullptr;
    if (!dispatcher || dispatcher == followed)
        return;
    followed = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, newCommandAtThisDepth);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, newCommandAtThisDepth);
}

}

RunningCommand::RunningCommand()
{
    ++running;
    newCommandAtThisDepth();
}

RunningCommand::~RunningCommand()
{
    --running;
    commands.resize(static_cast<std::size_t>(running) + 1);
}

int RunningCommand::count()
{
    return running;
}

std::uint64_t RunningCommand::current()
{
    followEventLoops();
    return commands.back();
}

bool RunningCommand::isRunning(std::uint64_t command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}
