/*
 * Tests how long an owner that left without END keeps the interface. A Service is built directly
 * on a FakeStatusClock, so time moves only by advance() and the service's own pauses. Client
 * objects call sessionOpen, messageReceived and sessionClose as the host's callbacks would. Each
 * test makes an owner with INIT, closes its connections and moves the clock, then checks who is
 * accepted, which calls answer kInUse, and which END, exit and unlock events the simulated handler
 * recorded.
 */
#include "Ifh32/Dravik32/Service.h"
#include "tests/Ifh32/Dravik32/FakeStatusClock.h"
#include "tests/Ifh32/Dravik32/ServiceHarness.h"

#include <algorithm>

// An owner that goes without END keeps the interface for the owner time-out
// only, counted from the moment its last connection closed.
namespace ifh::test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

constexpr auto kTimeout = 2000ms;

// One client connection, driven through the service's methods as the
// callbacks would.
struct Client {
    Client(Service& service, std::int32_t id, const std::string& name)
        : service(service)
        , id(id)
        , name(name)
    {
    }

    // True when the service accepted the client.
    bool open()
    {
        // Starts at -1 so that a session the service never answers counts as refused.
        int refused = -1;
        std::uint16_t length = 0;
        service.sessionOpen(&record, 1, id, name.c_str(), &length, &refused);
        return refused == 0;
    }
    Reply send(Request&& request)
    {
        const Bytes bytes = request.bytes();
        std::uint16_t length = 0;
        int pending = 0;
        const std::uint8_t* reply = service.messageReceived(&record, bytes.data(),
                                                            static_cast<std::uint16_t>(bytes.size()), &length, &pending);
        // A null reply decodes as an empty reply.
        return decode(reply ? Bytes(reply, reply + length) : Bytes());
    }
    void close() { service.sessionClose(&record); }

    Service& service;
    std::int32_t id;
    std::string name;
    SessionRecord record{};
};

class OwnerAbsence : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The simulator is loaded first so its records are cleared before the service loads the
        // handler.
        loadSimulator(simulator_, simEvents_, simCount_);
        ASSERT_TRUE(simEvents_);
        ServiceConfig config;
        config.interfaceName = "SIM";
        config.ownerTimeout = kTimeout;
        service_ = std::make_unique<Service>(config, binFolder(), clock_);
        ASSERT_TRUE(service_->start());
    }

    void TearDown() override
    {
        for (Client& client : clients_)
            client.close();
        service_->stop();
    }

    Client& client(std::int32_t id, const std::string& name) { return clients_.emplace_back(*service_, id, name); }

    // The owner's INIT on a connection of its own.
    Client& owner()
    {
        // Reconnecting clients use this same id and name to be taken as the owner.
        Client& first = client(100, "WORKSHOP1");
        EXPECT_TRUE(first.open());
        EXPECT_EQ(first.send(initRequest()).word(0), 0);
        return first;
    }

    Strings events() const
    {
        Strings lines;
        std::istringstream in(simEvents_());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    FakeStatusClock clock_;
    std::unique_ptr<Service> service_;
    // A list, so references handed out by client() stay valid when later clients are added.
    std::list<Client> clients_;

private:
    kit::SharedLibrary simulator_;
    SimEventsFn simEvents_ = nullptr;
    SimCountFn simCount_ = nullptr;
};

TEST_F(OwnerAbsence, OwnershipLapsesOnceTheOwnerHasBeenGoneForTheTimeOut)
{
    owner().close();
    // The clock starts at 1000 ms and the owner closes then. At 2999 ms, 1 ms short of the
    // time-out, the interface is still held.
    clock_.advance(kTimeout - 1ms);
    Client& other = client(200, "WORKSHOP2");
    EXPECT_FALSE(other.open()) << "not before the time is up";
    // A refused client can still send, and it is answered with kInUse.
    EXPECT_EQ(other.send(Request(1, FN_GETVERSION)).word(0), kInUse);

    Client& back = client(100, "WORKSHOP1");
    ASSERT_TRUE(back.open()) << "the owner reconnects in time";
    EXPECT_EQ(back.send(Request(1, FN_GETVERSION)).word(0), 0);
    // Advancing 20 s while the owner is connected changes nothing.
    clock_.advance(10 * kTimeout);
    EXPECT_EQ(other.send(Request(2, FN_GETVERSION)).word(0), kInUse) << "an owner with a connection stays";

    back.close();
    clock_.advance(kTimeout - 1ms);
    EXPECT_EQ(other.send(Request(3, FN_GETVERSION)).word(0), kInUse) << "counted from the last close";
    // This is exactly 2000 ms after the last close: the time-out counts as reached at equality,
    // and the next INIT first ends the absent owner's use.
    clock_.advance(1ms);
    EXPECT_EQ(other.send(initRequest()).word(0), 0) << "the interface is free";
    const Strings seen = events();
    const auto end = std::find(seen.begin(), seen.end(), "END");
    ASSERT_NE(end, seen.end()) << "the absent owner's use was ended";
    EXPECT_EQ(Strings(end, end + 3), (Strings{"END", "exit", "unlock"}));
    EXPECT_EQ(seen.back(), "INIT:2:SIMUL");

    EXPECT_FALSE(client(100, "WORKSHOP1").open()) << "the former owner now waits";
}

TEST_F(OwnerAbsence, OwnerIsGoneOnlyWithItsLastConnection)
{
    Client& first = owner();
    Client& second = client(100, "WORKSHOP1");
    ASSERT_TRUE(second.open());
    // Closing one of two connections starts no count.
    first.close();
    clock_.advance(10 * kTimeout);
    EXPECT_FALSE(client(200, "WORKSHOP2").open());

    second.close();
    // Exactly the time-out after the second close, a new client is accepted.
    clock_.advance(kTimeout);
    EXPECT_TRUE(client(200, "WORKSHOP2").open());
}

TEST_F(OwnerAbsence, IdleCallEndsTheUseOfAnOwnerWhoseTimeIsUp)
{
    owner().close();
    clock_.advance(kTimeout);
    // idle() ends an expired owner's use without any client arriving.
    service_->idle();
    EXPECT_EQ(events().back(), "unlock") << "the handler is free without waiting for another client";

    Client& late = client(100, "WORKSHOP1");
    EXPECT_TRUE(late.open());
    // The former owner is accepted again, but its lock is gone.
    EXPECT_EQ(late.send(Request(1, FN_GETVERSION)).word(0), 28) << "its use ended: INIT again";
}

}
}
