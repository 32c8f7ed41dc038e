#include "platform/reach/IcmpProbe.h"
#include "platform/reach/PingProgramProbe.h"
#include "tests/support/Deadline.h"
#include "tests/support/RecordingProcessStarter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// These tests contact no address but 127.0.0.1.
namespace {

using namespace std::chrono_literals;

// Ends the probe's ping with the exit code from the event loop, as the
// starter tells a program's end.
void endPingLater(kit::RecordingProcessStarter& starter, int exitCode)
{
    QTimer::singleShot(0, [&starter, exitCode] { starter.endProgram(1, exitCode); });
}

const kit::ProcessStart pingOnce {"/bin/ping", {"-n", "-q", "-c", "1", "-W", "2", "-w", "2", "--", "127.0.0.1"}, {},
                                  kit::WindowStyle::Hidden};

// ping starts through the kit's starter, the host as one argument after the
// options, and only its exit code 0 is an answer.
TEST(PingProgramProbe, StartsPingThroughTheStarterAndTakesItsExitCode)
{
    const struct {
        int exitCode;
        std::optional<kit::AppError> startFailure;
        bool reachable;
    } cases[] {
        {0, {}, true},
        {1, {}, false},
        {2, {}, false},
        {-1, {}, false},
        {0, kit::AppError {53, "Datei nicht gefunden"}, false},
    };
    for (const auto& c : cases) {
        kit::RecordingProcessStarter starter;
        starter.failure = c.startFailure;
        endPingLater(starter, c.exitCode);
        kit::PingProgramProbe probe(starter, "/bin/ping", 2s);
        EXPECT_EQ(probe.reachable("127.0.0.1"), c.reachable) << c.exitCode;
        if (!c.startFailure) {
            EXPECT_EQ(starter.starts, std::vector {pingOnce});
        }
        QCoreApplication::processEvents();
    }
}

TEST(PingProgramProbe, InvalidHostNeverReachesTheProgram)
{
    kit::RecordingProcessStarter starter;
    kit::PingProgramProbe probe(starter, "/bin/ping", 1s);
    for (const char* host : {"-c 100000 127.0.0.1", "127.0.0.1;touch x", "", "-f"})
        EXPECT_FALSE(probe.reachable(host)) << host;
    EXPECT_TRUE(starter.starts.empty());
}

// A ping that does not end is waited for one second past its own deadline;
// its late end is then no longer the probe's.
TEST(PingProgramProbe, APingThatDoesNotEndIsLeftInBoundedTime)
{
    kit::RecordingProcessStarter starter;
    kit::PingProgramProbe probe(starter, "/bin/ping", 1s);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(probe.reachable("127.0.0.1"));
    EXPECT_LT(timer.elapsed(), 2000 + kit::test::deadline(kit::test::quiet::programEnd));
    starter.endProgram(1, 0);
}

TEST(IcmpProbe, InvalidHostIsUnreachableAtOnce)
{
    kit::IcmpProbe probe(2s);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(probe.reachable("-c 3 127.0.0.1"));
    EXPECT_FALSE(probe.reachable("no such host!"));
    EXPECT_LT(timer.elapsed(), 100);
}

}
