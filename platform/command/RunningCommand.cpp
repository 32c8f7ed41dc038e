#include "platform/command/RunningCommand.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <vector>

namespace kit {

namespace {

int running = 0;

// The number of the command that runs at each depth: index 0 outside every
// event loop, n for what the n-th loop or scope runs.
std::vector<std::uint64_t> commands {1};
std::uint64_t lastNumber = 1;

// How deep the thread of the user interface is inside event loops: the loops
// Qt runs (every exec(), counted by Qt itself), and the scopes, which also
// stand for the waits that run events without a loop of their own.
std::size_t depth()
{
    const QCoreApplication* const application = QCoreApplication::instance();
    const int loops = application ? application->thread()->loopLevel() : 0;
    return static_cast<std::size_t>(loops + running);
}

// Drops the numbers of the depths left since; a depth entered since runs a
// command of its own.
void fitDepth()
{
    const std::size_t size = depth() + 1;
    if (commands.size() > size)
        commands.resize(size);
    while (commands.size() < size)
        commands.push_back(++lastNumber);
}

void newCommandAtThisDepth()
{
    fitDepth();
    commands.back() = ++lastNumber;
}

// Every turn of an event loop, before it waits and when it wakes up, ends the
// command that the loop called last: the next one is another command. The
// dispatcher reports both turns, of every loop.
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
    fitDepth();
    ++running;
    fitDepth();
}

RunningCommand::~RunningCommand()
{
    --running;
    fitDepth();
}

int RunningCommand::count()
{
    return running;
}

std::uint64_t RunningCommand::current()
{
    followEventLoops();
    fitDepth();
    return commands.back();
}

bool RunningCommand::isRunning(std::uint64_t command)
{
    fitDepth();
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}
