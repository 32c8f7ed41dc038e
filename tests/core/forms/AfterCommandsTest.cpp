#include "core/forms/AfterCommands.h"
#include "core/mainwindow/ProgramEnd.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A command of the main loop (level 1) that waits in a nested loop (level 2)
// and asks for the action while it waits.
void commandThatWaits(const std::function<void()> askWhileWaiting, bool& doneDuringWait, const bool& done)
{
    QEventLoop mainLoop;
    QTimer::singleShot(0, &mainLoop, [&] {
        QEventLoop wait;
        QTimer::singleShot(0, &wait, askWhileWaiting);
        QTimer::singleShot(200, &wait, &QEventLoop::quit);
        wait.exec();
        doneDuringWait = done;
        QTimer::singleShot(300, &mainLoop, &QEventLoop::quit);
    });
    mainLoop.exec();
}

TEST(AfterCommands, WaitsUntilTheWaitingCommandHasReturned)
{
    QObject context;
    bool done = false;
    bool doneDuringWait = true;
    commandThatWaits([&] { quilmar::afterCommands(&context, [&] { done = true; }); }, doneDuringWait, done);
    EXPECT_FALSE(doneDuringWait);
    EXPECT_TRUE(done);
}

TEST(ProgramEnd, EndsOnceAndOnlyAfterTheRunningCommand)
{
    int ends = 0;
    bool endedDuringWait = true;
    bool ended = false;
    quilmar::ProgramEnd end([&] {
        ++ends;
        ended = true;
    });
    commandThatWaits(
        [&] {
            end.request();
            end.request();
        },
        endedDuringWait, ended);
    EXPECT_TRUE(end.requested());
    EXPECT_FALSE(endedDuringWait);
    EXPECT_EQ(ends, 1);
}

}
