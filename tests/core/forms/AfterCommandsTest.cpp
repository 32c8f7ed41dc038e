/*
 * Checks that work asked for while a command is still running waits until that command has
 * returned to the main loop. afterCommands defers a callback, ProgramEnd defers the program's end
 * and runs it once, and WindowHolder::unload defers deleting its window. commandThatWaits models a
 * command as a main-loop callback that runs a nested event loop inside a kit::RunningCommand
 * scope. It records whether the deferred work had run by the time the scope closed.
 */
#include "core/forms/AfterCommands.h"
#include "core/forms/ProgramEnd.h"
#include "core/forms/WindowHolder.h"
#include "core/helpers/WaitSeconds.h"
#include "platform/clock/SystemClock.h"
#include "platform/command/RunningCommand.h"
#include "tests/support/Deadline.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A command of the main loop that runs a nested loop of its own, as a modal
// window's exec() does, and asks for the action meanwhile.
void commandThatWaits(const std::function<void()> askWhileWaiting, bool& doneDuringWait, const bool& done)
{
    // This outer loop plays the program's main loop; its first callback is the running command.
    QEventLoop mainLoop;
    QTimer::singleShot(0, &mainLoop, [&] {
        QEventLoop wait;
        QTimer::singleShot(0, &wait, askWhileWaiting);
        QTimer::singleShot(200, &wait, &QEventLoop::quit);
        {
            // The scope marks the command as running for the whole nested wait, so deferred work
            // must not run even though the nested loop still processes events.
            kit::RunningCommand running;
            wait.exec();
        }
        // Read after the scope ends but before control returns to the main loop, so a true value
        // means the work ran during the command.
        doneDuringWait = done;
        // Gives the main loop 300 ms to run the deferred work before it quits.
        QTimer::singleShot(300, &mainLoop, &QEventLoop::quit);
    });
    mainLoop.exec();
}

TEST(AfterCommands, WaitsUntilTheWaitingCommandHasReturned)
{
    QObject context;
    bool done = false;
    // Starts true so the test fails if the value is never written.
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
            // Requested twice; the end callback must still run only once.
            end.request();
            end.request();
        },
        endedDuringWait, ended);
    EXPECT_TRUE(end.requested());
    EXPECT_FALSE(endedDuringWait);
    EXPECT_EQ(ends, 1);
}

// The program's own wait, as a command of the main loop runs it: the window
// unloaded and the end requested meanwhile come only after the command.
TEST(AfterCommands, AWindowUnloadedAndTheEndRequestedDuringAWaitGoAfterTheCommand)
{
    std::vector<std::string> log;
    const auto position = [&log](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    // A real clock, since WaitSeconds waits in real time while events keep coming in.
    kit::SystemClock clock;
    quilmar::WindowHolder<QWidget> holder {[] { return std::make_unique<QWidget>(); }};
    QPointer<QWidget> window(&holder.get());
    QObject::connect(window, &QObject::destroyed, [&] { log.push_back("window deleted"); });
    QEventLoop mainLoop;
    quilmar::ProgramEnd end([&] {
        log.push_back("program end");
        mainLoop.quit();
    });
    QTimer::singleShot(0, &mainLoop, [&] {
        // Fires 100 ms into the 2-second wait, so the unload and the end request both happen while
        // the command is running.
        QTimer::singleShot(100, [&] {
            holder.unload();
            end.request();
            log.push_back("unloaded, end requested");
        });
        quilmar::WaitSeconds(clock, 2);
        log.push_back("command returns");
        EXPECT_TRUE(window) << "the waiting command may still use its window";
    });
    // Safety stop in case the program end never quits the loop.
    QTimer::singleShot(kit::test::deadline(std::chrono::seconds(10)), &mainLoop, &QEventLoop::quit);
    mainLoop.exec();

    // Four entries: the timer's, the command's return, the deletion and the end. The order of the
    // last two is not checked.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log.front(), "unloaded, end requested");
    EXPECT_LT(position("command returns"), position("window deleted"));
    EXPECT_LT(position("command returns"), position("program end"));
    EXPECT_FALSE(window);
}

}
