#include "platform/termination/TerminationSignal.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Lets the event loop run until the count reaches the wanted value or a
// second has passed.
void processUntil(const int& count, int wanted)
{
    QElapsedTimer timer;
    timer.start();
    while (count < wanted && timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(TerminationSignal, SigtermBecomesOneSignalInTheEventLoop)
{
    kit::TerminationSignal termination;
    int received = 0;
    QObject::connect(&termination, &kit::TerminationSignal::received, [&] { ++received; });

    std::raise(SIGTERM);
    EXPECT_EQ(received, 0) << "nothing runs inside the signal handler";
    processUntil(received, 1);
    EXPECT_EQ(received, 1);

    // Signals that pile up before the loop runs are reported together.
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    processUntil(received, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 2);
}

TEST(TerminationSignal, PutsTheEarlierHandlerBack)
{
    std::signal(SIGTERM, SIG_IGN);
    {
        kit::TerminationSignal termination;
    }
    struct sigaction current {};
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
    std::signal(SIGTERM, SIG_DFL);
}

}
