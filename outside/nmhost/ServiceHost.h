#pragma once

#include "abi/ServiceApi.h"
#include "outside/netframe/Frame.h"

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nmhost {

// Serves one service plug-in on a TCP port from one event loop: a client's
// hello opens its session, each received telegram goes to the service, a
// pending answer is polled for without delay until it comes, and a closed
// connection closes its session. A refused client gets the busy reply and
// stays connected until it closes.
//
// No client can hold the loop: sockets never block, replies wait in a bounded
// queue per connection, and a connection is closed when its queue overflows,
// when it has not said hello within kHelloLimit, or when a frame that has
// begun is not complete within kPartialFrameLimit. Idle connections that have
// said hello stay. At most kMaxConnections are served at once; further ones
// wait in the listen queue, and when the process runs out of descriptors the
// listener rests for kAcceptPause instead of being reported readable again
// and again.
class ServiceHost {
public:
    using Clock = std::chrono::steady_clock;

    // As long as the client waits for a reply by default.
    static constexpr std::chrono::milliseconds kPartialFrameLimit{5000};
    // A client sends its hello as soon as it has connected.
    static constexpr std::chrono::milliseconds kHelloLimit{3000};
    static constexpr std::size_t kMaxConnections = 64;
    // Sixteen of the largest frames: a client that reads its replies never
    // has more than one waiting.
    static constexpr std::size_t kOutputLimit = 16 * (netframe::kFrameHeadBytes + netframe::kMaxFrameBytes);
    static constexpr std::chrono::milliseconds kAcceptPause{250};

    explicit ServiceHost(const ifh::ServiceDescriptor& service);
    ~ServiceHost();
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    // Listens on the numeric address at the service's port (port 0: one the
    // system chooses). False with the reason in error.
    bool listen(const std::string& address, std::string& error);
    // "<address> port <port>" of the listening socket.
    std::string listeningOn() const;

    // Serves until stopFd becomes readable, then closes every session.
    void run(int stopFd);

private:
    struct Connection {
        int socket = -1;
        netframe::FrameReader reader;
        // The service's session record, of the size the service asked for.
        std::unique_ptr<std::max_align_t[]> storage;
        bool opened = false;
        bool pending = false;
        bool closing = false;
        Clock::time_point accepted;
        // When the frame that has arrived only in part began to arrive.
        std::optional<Clock::time_point> partSince;
        // Framed replies not sent yet, from outputSent on.
        std::vector<std::uint8_t> output;
        std::size_t outputSent = 0;

        ifh::SessionRecord* record() { return reinterpret_cast<ifh::SessionRecord*>(storage.get()); }
        std::size_t queued() const { return output.size() - outputSent; }
    };

    // The wait of the next loop turn: until the next idle call, rest's end or
    // connection limit, whichever comes first.
    int waitMs(Clock::time_point now, bool listening) const;
    void accept(Clock::time_point now);
    void receive(Connection& connection, Clock::time_point now);
    void take(Connection& connection, const std::vector<std::uint8_t>& frame);
    void deliver(Connection& connection, const std::uint8_t* bytes, std::uint16_t length);
    void flush(Connection& connection);
    void pollPending(Connection& connection);
    void close(Connection& connection);
    void dropOverdue(Clock::time_point now);

    const ifh::ServiceDescriptor& service_;
    int listener_ = -1;
    std::list<Connection> connections_;
    std::vector<pollfd> waits_;
    std::int32_t nextSessionValue_ = 1;
    // The listener rests until then after the descriptors ran out.
    Clock::time_point acceptAfter_{};
    Clock::time_point idleAt_{};
};

}
