/*
 * Checks that SystemHostProbe, IcmpProbe and PingProgramProbe each report the local machine as
 * reachable, the last two within a 2 s limit.
 */
#include "platform/paths/PathMapper.h"
#include "platform/process/NativeProcessStarter.h"
#include "platform/reach/IcmpProbe.h"
#include "platform/reach/PingProgramProbe.h"
#include "platform/reach/SystemHostProbe.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

// Real echo requests, to 127.0.0.1 only.
namespace {

using namespace std::chrono_literals;

// The kit's starter, with no program folder: ping comes from PATH.
struct Starter {
    kit::PathMapper paths {{}};
    kit::NativeProcessStarter processes {paths, {}, {}};
};

TEST(LoopbackReach, SystemProbeReachesTheLocalMachine)
{
    Starter starter;
    kit::SystemHostProbe probe(starter.processes);
    EXPECT_TRUE(probe.reachable("127.0.0.1"));
}

TEST(LoopbackReach, IcmpSocket)
{
    // Skipped rather than failed where available() reports that no unprivileged ICMP socket can be
    // opened.
    if (!kit::IcmpProbe::available())
        GTEST_SKIP() << "this machine allows no unprivileged ICMP sockets";
    kit::IcmpProbe probe(2s);
    EXPECT_TRUE(probe.reachable("127.0.0.1"));
}

TEST(LoopbackReach, PingProgram)
{
    // findExecutable searches PATH; an empty result means there is no ping program, so the test is
    // skipped.
    const QString ping = QStandardPaths::findExecutable("ping");
    if (ping.isEmpty())
        GTEST_SKIP() << "no ping program";
    Starter starter;
    kit::PingProgramProbe probe(starter.processes, ping, 2s);
    EXPECT_TRUE(probe.reachable("127.0.0.1"));
}

}
