/*
 * Starts the host for each test and drives it with framed clients that send a hello and then
 * requests, checking the replies, their timing, and which connections the host keeps or drops. The
 * fixture's terminate ends the host with SIGTERM and returns its exit code. The tests cover
 * pending functions answered when done, the busy reply to a second identity, the hello and
 * partial-frame time limits, a client that never reads, the listen queue of a stopped host, the
 * connection cap and running out of descriptors. Several tests read /proc to count the host's
 * descriptors or its CPU time.
 */
#include "tests/Ifh32/e2e/FramedClient.h"
#include "tests/Ifh32/e2e/HostProcess.h"
#include "outside/nmhost/ServiceHost.h"
#include "tests/support/Deadline.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <list>
#include <thread>
#include <vector>

// The network manager host as a process on 127.0.0.1, serving the real
// service and the simulated interface handler, talked to through the framing
// library as the client's network library does.
namespace ifh::test {
namespace {

using Client = remote::test::FramedClient;
using Clock = std::chrono::steady_clock;

long long millisSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a freshly started host and the port it listens on.
        ASSERT_TRUE(host_.start());
        port_ = host_.port();
    }

    // SIGTERM, then the exit status; -1 when the host does not end in time or
    // a signal ends it.
    int terminate()
    {
        host_.process().signal(SIGTERM);
        const auto ended = host_.process().wait(Client::kWaitMs);
        // A zero signal field means a normal exit; getting no result within the wait also counts
        // as -1.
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
    // A client that has sent its hello gets no reply until it asks; only a refused client is
    // spoken to first.
    EXPECT_EQ(client.receive(200), netframe::FrameStatus::Timeout) << "an accepted client hears nothing";

    const Reply init = client.exchange(initRequest());
    EXPECT_EQ(init.command, static_cast<std::uint32_t>(FN_INIT));
    EXPECT_EQ(init.word(0), 0);
    const Reply version = client.exchange(Request(1, FN_GETVERSION));
    EXPECT_EQ(version.sequence, 1u);
    EXPECT_EQ(version.text(1), "SIM interface handler 1.00");

    const auto sent = Clock::now();
    // The reply to this request comes no sooner than 800 ms after it was sent, and it carries the
    // block back as its data.
    const Reply later = client.exchange(Request(2, FN_SENDECUTEL).block("delay=800;echo"));
    EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(800));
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
    // The refused client is told at once, without asking, with sequence 0 and the FN_INIT command;
    // every later request gets the same word back with its own sequence.
    const Reply busy = second.reply();
    EXPECT_EQ(busy.sequence, 0u);
    EXPECT_EQ(busy.command, static_cast<std::uint32_t>(FN_INIT));
    EXPECT_EQ(busy.word(0), 39);
    const Reply again = second.exchange(Request(5, FN_GETVERSION));
    EXPECT_EQ(again.sequence, 5u);
    EXPECT_EQ(again.word(0), 39);

    // The first client is still served while the refused one stays connected.
    EXPECT_EQ(first.exchange(Request(1, FN_GETVERSION)).word(0), 0);
    EXPECT_EQ(terminate(), 0) << "with two sessions open";
}

TEST_F(Host, OwnerComesBackAfterItsConnectionWasClosed)
{
    {
        Client first(port_, owner);
        ASSERT_EQ(first.exchange(initRequest()).word(0), 0);
    }
    // The first Client was destroyed at the closing brace above, so this is a new connection with
    // the same identity.
    Client again(port_, owner);
    EXPECT_EQ(again.receive(200), netframe::FrameStatus::Timeout) << "accepted";
    EXPECT_EQ(again.exchange(Request(1, FN_GETVERSION)).word(0), 0);
}

TEST_F(Host, ConnectionWithoutHelloIsClosed)
{
    Client client(port_, std::nullopt);
    ASSERT_TRUE(client.connected());
    // Sending a request in place of a hello gets the connection closed with no reply.
    client.send(Request(1, FN_GETVERSION).bytes());
    EXPECT_EQ(client.receive(), netframe::FrameStatus::Closed);

    const auto connected = Clock::now();
    Client silent(port_, std::nullopt);
    ASSERT_TRUE(silent.connected());
    const auto limit = nmhost::ServiceHost::kHelloLimit;
    // Waits the hello limit plus the client's usual wait; the close must not come before the
    // limit.
    EXPECT_EQ(silent.receive(static_cast<int>(limit.count()) + Client::kWaitMs), netframe::FrameStatus::Closed)
        << "a connection that never says hello";
    EXPECT_GE(Clock::now() - connected, limit);
}

TEST_F(Host, ConnectionWhoseFrameStopsHalfWayIsClosedAndAnIdleOneStays)
{
    // The idle client sends nothing after init for as long as the stalled one waits, so the limit
    // applies to unfinished frames, not to quiet connections.
    Client idle(port_, owner);
    ASSERT_EQ(idle.exchange(initRequest()).word(0), 0);

    Client stalled(port_, owner);
    ASSERT_TRUE(stalled.connected());
    const auto sent = Clock::now();
    stalled.sendRaw({0x10, 0x00, 0x01}); // announces 16 bytes, sends one
    const auto limit = nmhost::ServiceHost::kPartialFrameLimit;
    EXPECT_EQ(stalled.receive(static_cast<int>(limit.count()) + Client::kWaitMs), netframe::FrameStatus::Closed);
    EXPECT_GE(Clock::now() - sent, limit);

    EXPECT_EQ(idle.exchange(Request(1, FN_GETVERSION)).word(0), 0) << "idle as long, still served";
}

// Sockets the process holds, its listener included.
int socketsOf(pid_t pid)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code error;
        // An fd whose link cannot be read, for example one closed meanwhile, gives an empty path
        // and is not counted.
        if (std::filesystem::read_symlink(entry.path(), error).string().starts_with("socket:"))
            ++count;
    }
    return count;
}

// Waits until the process holds this many descriptors; false when it does
// not within a generous time.
bool awaitDescriptors(pid_t pid, int count)
{
    const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
    return kit::test::waitFor(
        [&] {
            std::error_code error;
            // Counts every descriptor, not only sockets; a folder that cannot be read counts as
            // not there yet.
            const auto entries = std::distance(std::filesystem::directory_iterator(folder, error),
                                               std::filesystem::directory_iterator());
            return !error && entries >= count;
        },
        std::chrono::milliseconds(10000), std::chrono::milliseconds(10));
}

// A connection to the host with small buffers: replies it does not read soon
// fill what the system buffers, and what it sends reaches the host in small
// parts, so it can send again as soon as the host reads.
int connectWithSmallBuffers(int port)
{
    // The buffer sizes are set before connect; if any step fails, the socket is closed and -1 is
    // returned.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int receiveSize = 4096;
    const int sendSize = 16384;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (socket >= 0 && setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveSize, sizeof receiveSize) == 0
        && setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &sendSize, sizeof sendSize) == 0
        && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

Bytes framedBytes(const Bytes& frame)
{
    // The same two-byte, low-byte-first length prefix that sendFrame writes.
    Bytes bytes{static_cast<std::uint8_t>(frame.size() & 0xFF), static_cast<std::uint8_t>(frame.size() >> 8)};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

TEST_F(Host, ClientThatNeverReadsHoldsNobodyAndIsDroppedWhenItsRepliesPileUp)
{
    Client first(port_, owner);
    ASSERT_EQ(first.exchange(initRequest()).word(0), 0);

    const int hog = connectWithSmallBuffers(port_);
    ASSERT_GE(hog, 0);
    // One hello followed by 200 copies of the same request, all sent as one stream.
    Bytes stream = framedBytes(netframe::encodeHello(other));
    const Bytes request = framedBytes(Request(1, FN_GETVERSION).bytes());
    for (int i = 0; i < 200; ++i)
        stream.insert(stream.end(), request.begin(), request.end());

    // Requests without end, never a reply read: the host must go on reading them.
    bool stalled = false;
    bool closed = false;
    std::size_t offset = 0;
    const auto start = Clock::now();
    // The loop stops when the host stops reading, when the host drops the connection, or after 30
    // s.
    while (!stalled && !closed && millisSince(start) < 30000) {
        const ssize_t n = ::send(hog, stream.data() + offset, stream.size() - offset, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            offset += static_cast<std::size_t>(n);
            // At the end of the stream the offset wraps to just after the hello, so the hello goes
            // out once and requests repeat without end.
            if (offset == stream.size())
                offset = framedBytes(netframe::encodeHello(other)).size();
        } else if (errno == EAGAIN) {
            pollfd writable{hog, POLLOUT, 0};
            // A full 5 s with no room to write counts as the host having stopped reading.
            stalled = ::poll(&writable, 1, 5000) == 0;
        } else {
            // Any other failure, such as a reset by the host, ends the loop as closed;
            // MSG_NOSIGNAL keeps that failure from raising SIGPIPE.
            closed = true;
        }
    }
    EXPECT_FALSE(stalled) << "the host stopped reading";
    EXPECT_TRUE(closed) << "the host dropped the client after " << millisSince(start) << " ms";

    const auto asked = Clock::now();
    EXPECT_EQ(first.exchange(Request(1, FN_GETVERSION)).word(0), 0);
    EXPECT_LT(millisSince(asked), 1000) << "the owner is served at once";
    ::close(hog);
}

TEST_F(Host, BurstOfConnectsWaitsInTheListenQueue)
{
    // A stopped host cannot accept, so each connect can only complete into the listen queue.
    ASSERT_TRUE(host_.process().signal(SIGSTOP));
    constexpr int kBurst = 100;
    std::vector<int> sockets;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    for (int i = 0; i < kBurst; ++i) {
        // The socket is nonblocking, so each connect returns at once and its outcome is collected
        // below.
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(socket, 0);
        sockets.push_back(socket);
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // Connects the system does not complete now are tried again only after a second.
    const auto deadline = Clock::now() + std::chrono::milliseconds(500);
    int connected = 0;
    for (const int socket : sockets) {
        pollfd writable{socket, POLLOUT, 0};
        // All sockets share one 500 ms deadline; once it has passed, each poll only checks and
        // does not wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        int error = -1;
        socklen_t size = sizeof error;
        // Writable with SO_ERROR 0 means the handshake completed.
        if (::poll(&writable, 1, static_cast<int>(std::max<long long>(left, 0))) == 1
            && getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            ++connected;
    }
    // The host is resumed before the count is checked, so a failing count does not leave it
    // stopped.
    ASSERT_TRUE(host_.process().signal(SIGCONT));
    EXPECT_EQ(connected, kBurst) << "while the host did not accept";
    for (const int socket : sockets)
        ::close(socket);

    // Once the burst has been closed, a new client is still served.
    Client client(port_, owner);
    EXPECT_EQ(client.exchange(initRequest()).word(0), 0);
}

TEST_F(Host, ConnectionsAboveTheLimitWaitUntilOneCloses)
{
    Client first(port_, owner);
    ASSERT_EQ(first.exchange(initRequest()).word(0), 0);
    // A list keeps each Client where it was built while more are added.
    std::list<Client> others;
    // Together with the first client this fills kMaxConnections, and each one after the owner gets
    // the busy reply.
    for (std::size_t i = 1; i < nmhost::ServiceHost::kMaxConnections; ++i)
        ASSERT_EQ(others.emplace_back(port_, other).reply().word(0), 39) << "connection " << i;

    Client waiting(port_, other);
    ASSERT_TRUE(waiting.connected());
    EXPECT_EQ(waiting.receive(300), netframe::FrameStatus::Timeout) << "not taken above the limit";
    // The waiting connection is not among the host's descriptors; it sits in the listen queue.
    EXPECT_EQ(socketsOf(host_.process().pid()), static_cast<int>(nmhost::ServiceHost::kMaxConnections) + 1)
        << "the connections and the listener";
    EXPECT_EQ(first.exchange(Request(1, FN_GETVERSION)).word(0), 0);

    // Destroying the oldest other client closes its connection, which lets the host take the
    // waiting one.
    others.pop_front();
    EXPECT_EQ(waiting.reply().word(0), 39) << "taken once another closed";
}

TEST_F(Host, OutOfDescriptorsTheHostRestsAndDropsConnectionsThatNeverSayHello)
{
    // Starts the host again with 32 as its third argument, the descriptor count that
    // awaitDescriptors waits for below.
    ASSERT_TRUE(host_.start(0, {}, 32));
    port_ = host_.port();
    Client first(port_, owner);
    ASSERT_EQ(first.exchange(initRequest()).word(0), 0);

    // More than the host has descriptors for; those above wait in the listen queue.
    const auto connected = Clock::now();
    std::list<Client> silent;
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(silent.emplace_back(port_, std::nullopt).connected());
    Client late(port_, owner);
    // The late client's hello and request wait behind the silent connections in the queue.
    late.send(Request(1, FN_GETVERSION).bytes());

    ASSERT_TRUE(awaitDescriptors(host_.process().pid(), 32)) << "the host took connections until it ran out";
    // Under 200 ms of CPU in one second of wall time shows that the host does not spin on accepts
    // that keep failing.
    const double before = remote::test::cpuMillis(host_.process().pid());
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const double cpu = remote::test::cpuMillis(host_.process().pid()) - before;
    EXPECT_LT(cpu, 200) << "ms of CPU time in a second";

    EXPECT_EQ(first.exchange(Request(2, FN_GETVERSION)).word(0), 0);

    // The silent ones first taken are dropped at the hello limit, which makes
    // room for the rest of the queue.
    EXPECT_EQ(late.receive(static_cast<int>(nmhost::ServiceHost::kHelloLimit.count()) + Client::kWaitMs),
              netframe::FrameStatus::Ok);
    // The late reply cannot come before the first silent connections reach the hello limit.
    EXPECT_GE(Clock::now() - connected, nmhost::ServiceHost::kHelloLimit);
}

}
}
