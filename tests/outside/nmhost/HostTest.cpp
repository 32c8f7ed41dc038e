#include "tests/Ifh32/e2e/FramedClient.h"
#include "tests/Ifh32/e2e/HostProcess.h"
#include "outside/nmhost/ServiceHost.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

// The network manager host as a process on 127.0.0.1, serving the real
// service and the simulated interface handler, talked to through the framing
// library as the client's network library does.
namespace ifh::test {
namespace {

using Client = remote::test::FramedClient;

class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host_.start());
        port_ = host_.port();
    }

    // SIGTERM, then the exit status; -1 when the host does not end in time or
    // a signal ends it.
    int terminate()
    {
        host_.process().signal(SIGTERM);
        const auto ended = host_.process().wait(Client::kWaitMs);
        return ended && ended->signal == 0 ? ended->code : -1;
    }

    remote::test::HostProcess host_;
    int port_ = 0;
};

const netframe::Hello owner{4711, "WORKSHOP1"};
const netframe::Hello other{4712, "WORKSHOP2"};

TEST_F(Host, ServesTelegramsAndAnswersPendingFunctionsWhenTheyAreDone)
{
    Client client(port_, owner);
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.receive(200), netframe::FrameStatus::Timeout) << "an accepted client hears nothing";

    const Reply init = client.exchange(initRequest());
    EXPECT_EQ(init.command, static_cast<std::uint32_t>(FN_INIT));
    EXPECT_EQ(init.word(0), 0);
    const Reply version = client.exchange(Request(1, FN_GETVERSION));
    EXPECT_EQ(version.sequence, 1u);
    EXPECT_EQ(version.text(1), "SIM interface handler 1.00");

    const auto sent = std::chrono::steady_clock::now();
    const Reply later = client.exchange(Request(2, FN_SENDECUTEL).block("delay=800;echo"));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(800));
    EXPECT_EQ(later.sequence, 2u);
    EXPECT_EQ(later.command, static_cast<std::uint32_t>(FN_SENDECUTEL));
    EXPECT_EQ(later.word(1), 0) << "done";
    EXPECT_EQ(later.data(3), (Bytes{'d', 'e', 'l', 'a', 'y', '=', '8', '0', '0', ';', 'e', 'c', 'h', 'o'}));

    EXPECT_EQ(client.exchange(Request(3, FN_END)).word(0), 0);
    EXPECT_EQ(terminate(), 0);
}

TEST_F(Host, RefusedClientGetsTheBusyReplyAndStaysConnected)
{
    Client first(port_, owner);
    ASSERT_EQ(first.exchange(initRequest()).word(0), 0);

    Client second(port_, other);
    const Reply busy = second.reply();
    EXPECT_EQ(busy.sequence, 0u);
    EXPECT_EQ(busy.command, static_cast<std::uint32_t>(FN_INIT));
    EXPECT_EQ(busy.word(0), 39);
    const Reply again = second.exchange(Request(5, FN_GETVERSION));
    EXPECT_EQ(again.sequence, 5u);
    EXPECT_EQ(again.word(0), 39);

    EXPECT_EQ(first.exchange(Request(1, FN_GETVERSION)).word(0), 0);
    EXPECT_EQ(terminate(), 0) << "with two sessions open";
}

TEST_F(Host, OwnerComesBackAfterItsConnectionWasClosed)
{
    {
        Client first(port_, owner);
        ASSERT_EQ(first.exchange(initRequest()).word(0), 0);
    }
    Client again(port_, owner);
    EXPECT_EQ(again.receive(200), netframe::FrameStatus::Timeout) << "accepted";
    EXPECT_EQ(again.exchange(Request(1, FN_GETVERSION)).word(0), 0);
}

TEST_F(Host, ConnectionWithoutHelloIsClosed)
{
    Client client(port_, std::nullopt);
    ASSERT_TRUE(client.connected());
    client.send(Request(1, FN_GETVERSION).bytes());
    EXPECT_EQ(client.receive(), netframe::FrameStatus::Closed);
}

TEST_F(Host, ConnectionWhoseFrameStopsHalfWayIsClosedAndAnIdleOneStays)
{
    Client idle(port_, owner);
    ASSERT_EQ(idle.exchange(initRequest()).word(0), 0);

    Client stalled(port_, std::nullopt);
    ASSERT_TRUE(stalled.connected());
    const auto sent = std::chrono::steady_clock::now();
    stalled.sendRaw({0x10, 0x00, 0x01}); // announces 16 bytes, sends one
    const auto limit = nmhost::ServiceHost::kPartialFrameLimit;
    EXPECT_EQ(stalled.receive(static_cast<int>(limit.count()) + Client::kWaitMs), netframe::FrameStatus::Closed);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, limit);

    EXPECT_EQ(idle.exchange(Request(1, FN_GETVERSION)).word(0), 0) << "idle as long, still served";
}

}
}
