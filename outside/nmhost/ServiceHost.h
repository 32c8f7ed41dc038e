#pragma once

#include "abi/ServiceApi.h"
#include "outside/netframe/Frame.h"

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace nmhost {

// Serves one service plug-in on a TCP port from one event loop: a client's
// hello opens its session, each received telegram goes to the service, a
// pending answer is polled for without delay until it comes, and a closed
// connection closes its session. A refused client gets the busy reply and
// stays connected until it closes. A connection whose frame has begun but not
// been completed within kPartialFrameLimit is closed; idle ones stay.
class ServiceHost {
public:
    // As long as the client waits for a reply by default.
    static constexpr std::chrono::milliseconds kPartialFrameLimit{5000};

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
        // When the frame that has arrived only in part began to arrive.
        std::optional<std::chrono::steady_clock::time_point> partSince;

        ifh::SessionRecord* record() { return reinterpret_cast<ifh::SessionRecord*>(storage.get()); }
    };

    void accept();
    void receive(Connection& connection);
    void deliver(Connection& connection, const std::uint8_t* bytes, std::uint16_t length);
    void pollPending(Connection& connection);
    void close(Connection& connection);
    void dropStalled();

    const ifh::ServiceDescriptor& service_;
    int listener_ = -1;
    std::list<Connection> connections_;
    std::int32_t nextSessionValue_ = 1;
};

}
