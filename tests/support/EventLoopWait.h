#pragma once

#include "tests/support/Deadline.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace kit::test {

// Runs the event loop until done or the scaled deadline has passed, sleeping
// until an event comes. Where what it waits for is seen only from outside
// (/proc), it also looks again every `look`. Whether it is done.
inline bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds quiet,
                               std::chrono::milliseconds look = std::chrono::milliseconds::zero())
{
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
    deadline.start(kit::test::deadline(quiet));
    QTimer looking;
    if (look > std::chrono::milliseconds::zero())
        looking.start(look);
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

}
