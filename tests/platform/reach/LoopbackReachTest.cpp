#include "platform/reach/IcmpProbe.h"
#include "platform/reach/PingProgramProbe.h"
#include "platform/reach/SystemHostProbe.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

// Real echo requests, to 127.0.0.1 only.
namespace {

using namespace std::chrono_literals;

TEST(LoopbackReach, SystemProbeReachesTheLocalMachine)
{
    kit::SystemHostProbe probe;
    EXPECT_TRUE(probe.reachable("127.0.0.1"));
}

TEST(LoopbackReach, IcmpSocket)
{
    if (!kit::IcmpProbe::available())
        GTEST_SKIP() << "this machine allows no unprivileged ICMP sockets";
    kit::IcmpProbe probe(2s);
    EXPECT_TRUE(probe.reachable("127.0.0.1"));
}

TEST(LoopbackReach, PingProgram)
{
    const QString ping = QStandardPaths::findExecutable("ping");
    if (ping.isEmpty())
        GTEST_SKIP() << "no ping program";
    kit::PingProgramProbe probe(ping, 2s);
    EXPECT_TRUE(probe.reachable("127.0.0.1"));
}

}
