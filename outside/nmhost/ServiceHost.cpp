#include "outside/nmhost/ServiceHost.h"

#include "outside/netframe/Hello.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace nmhost {

namespace {

// How long the loop sleeps before it gives the service an idle call.
constexpr int kIdleMs = 1000;
constexpr int kBacklog = 16;

std::size_t storageUnits(std::uint32_t bytes)
{
    return std::max<std::size_t>((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), 1);
}

}

ServiceHost::ServiceHost(const ifh::ServiceDescriptor& service)
    : service_(service)
{
}

ServiceHost::~ServiceHost()
{
    if (listener_ >= 0)
        ::close(listener_);
}

bool ServiceHost::listen(const std::string& address, std::string& error)
{
    const std::string port(service_.port, strnlen(service_.port, sizeof service_.port));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = getaddrinfo(address.c_str(), port.c_str(), &hints, &found);
    if (lookup != 0) {
        error = "cannot listen on " + address + " port " + port + ": " + gai_strerror(lookup);
        return false;
    }
    listener_ = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    const int on = 1;
    const bool listening = listener_ >= 0 && setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && ::bind(listener_, found->ai_addr, found->ai_addrlen) == 0 && ::listen(listener_, kBacklog) == 0;
    const int why = errno;
    freeaddrinfo(found);
    if (!listening) {
        error = "cannot listen on " + address + " port " + port + ": " + std::strerror(why);
        return false;
    }
    return true;
}

std::string ServiceHost::listeningOn() const
{
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    if (getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &size) != 0
        || getnameinfo(reinterpret_cast<sockaddr*>(&local), size, host, sizeof host, port, sizeof port,
                       NI_NUMERICHOST | NI_NUMERICSERV)
            != 0)
        return {};
    return std::string(host) + " port " + port;
}

void ServiceHost::run(int stopFd)
{
    for (;;) {
        std::vector<pollfd> waits{{stopFd, POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Connection& connection : connections_)
            waits.push_back({connection.socket, POLLIN, 0});
        const bool anyPending = std::any_of(connections_.begin(), connections_.end(),
                                            [](const Connection& connection) { return connection.pending; });
        const int ready = ::poll(waits.data(), waits.size(), anyPending ? 0 : kIdleMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (waits[0].revents != 0)
            break;

        auto connection = connections_.begin();
        for (std::size_t i = 2; i < waits.size(); ++i, ++connection) {
            if (waits[i].revents != 0)
                receive(*connection);
        }
        for (Connection& each : connections_) {
            if (each.pending && !each.closing)
                pollPending(each);
        }
        dropStalled();
        for (auto each = connections_.begin(); each != connections_.end();) {
            if (each->closing) {
                close(*each);
                each = connections_.erase(each);
            } else {
                ++each;
            }
        }
        if (waits[1].revents & POLLIN)
            accept();
        if (ready == 0 && !anyPending)
            service_.serviceIdle();
    }
    for (Connection& connection : connections_)
        close(connection);
    connections_.clear();
}

void ServiceHost::accept()
{
    for (;;) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            return;
        netframe::prepareConnection(socket);
        Connection& connection = connections_.emplace_back();
        connection.socket = socket;
        connection.storage = std::make_unique<std::max_align_t[]>(storageUnits(service_.sessionRecordSize));
    }
}

void ServiceHost::receive(Connection& connection)
{
    const netframe::FrameStatus status = connection.reader.receive(connection.socket, 0);
    if (!connection.reader.partial())
        connection.partSince.reset();
    else if (!connection.partSince)
        connection.partSince = std::chrono::steady_clock::now();
    if (status == netframe::FrameStatus::Timeout)
        return;
    if (status != netframe::FrameStatus::Ok) {
        connection.closing = true;
        return;
    }
    const std::vector<std::uint8_t>& frame = connection.reader.frame();
    std::uint16_t length = 0;
    if (!connection.opened) {
        const std::optional<netframe::Hello> hello = netframe::decodeHello(frame);
        if (!hello) {
            connection.closing = true;
            return;
        }
        int refused = 0;
        const std::uint8_t* reply = service_.sessionOpen(connection.record(), nextSessionValue_++, hello->clientId,
                                                         hello->clientName.c_str(), &length, &refused);
        connection.opened = true;
        deliver(connection, reply, length);
        return;
    }
    int pending = 0;
    const std::uint8_t* reply = service_.messageReceived(connection.record(), frame.data(),
                                                         static_cast<std::uint16_t>(frame.size()), &length, &pending);
    connection.pending = pending != 0;
    deliver(connection, reply, length);
}

void ServiceHost::pollPending(Connection& connection)
{
    std::uint16_t length = 0;
    int pending = 0;
    const std::uint8_t* reply = service_.pendingPoll(connection.record(), &length, &pending);
    connection.pending = pending != 0;
    deliver(connection, reply, length);
}

void ServiceHost::deliver(Connection& connection, const std::uint8_t* bytes, std::uint16_t length)
{
    if (bytes && length > 0 && netframe::sendFrame(connection.socket, bytes, length) != netframe::FrameStatus::Ok)
        connection.closing = true;
}

// Checked once a loop turn, so a stalled frame ends within a turn of its limit.
void ServiceHost::dropStalled()
{
    const auto now = std::chrono::steady_clock::now();
    for (Connection& each : connections_) {
        if (each.partSince && now - *each.partSince >= kPartialFrameLimit)
            each.closing = true;
    }
}

void ServiceHost::close(Connection& connection)
{
    if (connection.opened)
        service_.sessionClose(connection.record());
    connection.opened = false;
    if (connection.socket >= 0)
        ::close(connection.socket);
    connection.socket = -1;
}

}
