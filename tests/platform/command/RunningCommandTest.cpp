#include "platform/command/RunningCommand.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>

using kit::RunningCommand;

// A handler is one command until its event loop turns again; a command that
// runs inside a wait of it has a number of its own and leaves the handler's
// as it was.
TEST(RunningCommand, IsWhatOneTurnOfAnEventLoopRuns)
{
    QEventLoop main;
    std::uint64_t first = 0;
    std::uint64_t inWait = 0;
    std::uint64_t afterWait = 0;
    std::uint64_t next = 0;
    bool firstRanDuringWait = false;
    bool firstRanLater = true;

    QTimer::singleShot(0, [&] {
        first = RunningCommand::current();
        {
            RunningCommand waiting;
            QEventLoop wait;
            QTimer::singleShot(0, [&] {
                inWait = RunningCommand::current();
                firstRanDuringWait = RunningCommand::isRunning(first);
                wait.quit();
            });
            wait.exec();
        }
        afterWait = RunningCommand::current();
        QTimer::singleShot(0, [&] {
            next = RunningCommand::current();
            firstRanLater = RunningCommand::isRunning(first);
            main.quit();
        });
    });
    main.exec();

    EXPECT_NE(inWait, first);
    EXPECT_TRUE(firstRanDuringWait);
    EXPECT_EQ(afterWait, first);
    EXPECT_NE(next, first);
    EXPECT_NE(next, inWait);
    EXPECT_FALSE(firstRanLater);
}

// An event loop that holds no scope, as a window's own exec() may, still runs
// commands of their own: the command that called it keeps its number.
TEST(RunningCommand, ALoopWithoutAScopeLeavesTheCommandAroundIt)
{
    QEventLoop main;
    std::uint64_t first = 0;
    std::uint64_t inLoop = 0;
    std::uint64_t afterLoop = 0;
    bool firstRanDuringLoop = false;

    QTimer::singleShot(0, [&] {
        first = RunningCommand::current();
        QEventLoop window;
        QTimer::singleShot(0, [&] {
            inLoop = RunningCommand::current();
            firstRanDuringLoop = RunningCommand::isRunning(first);
            window.quit();
        });
        window.exec();
        afterLoop = RunningCommand::current();
        main.quit();
    });
    main.exec();

    EXPECT_NE(inLoop, first);
    EXPECT_TRUE(firstRanDuringLoop);
    EXPECT_EQ(afterLoop, first);
}
