#include "core/mainwindow/ProgramEnd.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <utility>

namespace quilmar {

namespace {

// How often a request made inside a nested loop looks again.
constexpr int retryMs = 50;

}

ProgramEnd::ProgramEnd(std::function<void()> end)
    : end_(end ? std::move(end) : [] { QCoreApplication::exit(0); })
{
}

void ProgramEnd::request()
{
    if (requested_)
        return;
    requested_ = true;
    QTimer::singleShot(0, this, &ProgramEnd::tryToEnd);
}

void ProgramEnd::tryToEnd()
{
    // A timer that fires at loop level 1 fires between commands: every
    // command, and every wait inside one, runs at a deeper level.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(retryMs, this, &ProgramEnd::tryToEnd);
        return;
    }
    end_();
}

}
