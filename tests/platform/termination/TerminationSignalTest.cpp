#include "platform/termination/TerminationSignal.h"
#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using namespace std::chrono_literals;

// Lets the event loop run until the count reaches the wanted value or the
// scaled deadline has passed.
void processUntil(const int& count, int wanted)
{
    kit::test::processEventsUntil([&] { return count >= wanted; }, 1s);
}

struct Ending {
    const char* name;
    int signal;
};

// The desktop's "end task", the terminal closed, Ctrl-C in the terminal.
constexpr Ending endings[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

TEST(TerminationSignal, EachEndingSignalBecomesOneSignalInTheEventLoop)
{
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        kit::TerminationSignal termination;
        int received = 0;
        QObject::connect(&termination, &kit::TerminationSignal::received, [&] { ++received; });

        std::raise(ending.signal);
        EXPECT_EQ(received, 0) << "nothing runs inside the signal handler";
        processUntil(received, 1);
        EXPECT_EQ(received, 1);

        // Signals that pile up before the loop runs are reported together.
        std::raise(ending.signal);
        std::raise(SIGTERM);
        processUntil(received, 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(received, 2);
    }
}

TEST(TerminationSignal, PutsTheEarlierHandlersBack)
{
    for (const Ending& ending : endings)
        std::signal(ending.signal, SIG_IGN);
    {
        kit::TerminationSignal termination;
    }
    for (const Ending& ending : endings) {
        struct sigaction current {};
        sigaction(ending.signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_IGN) << ending.name;
        std::signal(ending.signal, SIG_DFL);
    }
}

}
