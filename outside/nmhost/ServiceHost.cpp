/*
 * Serves the connections of one service from one poll loop. Each turn, run lists the stop
 * descriptor first, the listener second and then one entry per connection in list order. After
 * poll returns it flushes output and receives frames, polls sessions whose answer is pending,
 * marks overdue connections, and closes and erases every connection marked closing. Only after
 * that does it accept new clients. Nothing marks a connection for closing by removing it directly:
 * every failure only sets closing, so the connection list stays paired with the poll entries until
 * the single erase pass.
 */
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
constexpr std::chrono::milliseconds kIdle{1000};

std::size_t storageUnits(std::uint32_t bytes)
{
    // Rounds the byte count up to whole max_align_t units, with at least one unit. If that type is
    // 16 bytes, 0 bytes gives 1 unit and 17 bytes gives 2 units (32 bytes).
    return std::max<std::size_t>((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), 1);
}

// Errors of accept() that concern only the connection it would have returned.
bool connectionGone(int error)
{
    // The accept loop tries again at once after these errors, because the listener itself is still
    // usable.
    return error == EINTR || error == ECONNABORTED || error == EPROTO;
}

}

// Only a reference is kept, so the descriptor must outlive the host.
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
    // The port field is a fixed array that may have no terminating zero, so strnlen bounds it.
    const std::string port(service_.port, strnlen(service_.port, sizeof service_.port));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Numeric flags mean the address and port are parsed, never looked up by name.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = getaddrinfo(address.c_str(), port.c_str(), &hints, &found);
    if (lookup != 0) {
        error = "cannot listen on " + address + " port " + port + ": " + gai_strerror(lookup);
        return false;
    }
    // Only the first result is used. The listener is non-blocking, so accept4 reports EAGAIN when
    // the queue is empty instead of stopping the loop.
    listener_ = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    const int on = 1;
    const bool listening = listener_ >= 0 && setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && ::bind(listener_, found->ai_addr, found->ai_addrlen) == 0 && ::listen(listener_, SOMAXCONN) == 0;
    // errno is saved first, because freeaddrinfo may change it.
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
    // If either call fails the result is empty. With port 0, this is where the port the system
    // chose shows.
    if (getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &size) != 0
        || getnameinfo(reinterpret_cast<sockaddr*>(&local), size, host, sizeof host, port, sizeof port,
                       NI_NUMERICHOST | NI_NUMERICSERV)
            != 0)
        return {};
    return std::string(host) + " port " + port;
}

void ServiceHost::run(int stopFd)
{
    // The first idle call comes one second after the loop starts.
    idleAt_ = Clock::now() + kIdle;
    for (;;) {
        Clock::time_point now = Clock::now();
        // While the listener rests or every slot is taken, it is given to poll as -1, so queued
        // clients cannot wake the loop.
        const bool listening = connections_.size() < kMaxConnections && now >= acceptAfter_;
        waits_.clear();
        waits_.push_back({stopFd, POLLIN, 0});
        // poll() passes over a negative descriptor.
        waits_.push_back({listening ? listener_ : -1, POLLIN, 0});
        bool anyPending = false;
        for (const Connection& connection : connections_) {
            // POLLOUT is asked for only while output is queued. Otherwise a writable socket would
            // wake poll at once on every turn.
            const short events = connection.queued() > 0 ? POLLIN | POLLOUT : POLLIN;
            waits_.push_back({connection.socket, events, 0});
            anyPending = anyPending || connection.pending;
        }
        // A pending answer makes the wait 0, so the loop keeps polling the service without
        // sleeping until the answer comes.
        const int ready = ::poll(waits_.data(), waits_.size(), anyPending ? 0 : waitMs(now, listening));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (waits_[0].revents != 0)
            break;

        now = Clock::now();
        auto connection = connections_.begin();
        // Entry i pairs with the next list element because no connection is added or erased
        // between building waits_ and this loop.
        for (std::size_t i = 2; i < waits_.size(); ++i, ++connection) {
            if (waits_[i].revents & POLLOUT)
                flush(*connection);
            // POLLHUP and POLLERR also go to receive, which turns them into a Closed or Failed
            // status. A flush that has just failed is not read.
            if ((waits_[i].revents & (POLLIN | POLLHUP | POLLERR)) && !connection->closing)
                receive(*connection, now);
        }
        for (Connection& each : connections_) {
            if (each.pending && !each.closing)
                pollPending(each);
        }
        dropOverdue(Clock::now());
        for (auto each = connections_.begin(); each != connections_.end();) {
            if (each->closing) {
                close(*each);
                each = connections_.erase(each);
            } else {
                ++each;
            }
        }
        // Accepting after the erase pass lets slots freed in this turn be filled at once.
        if (waits_[1].revents & POLLIN)
            accept(now);

        now = Clock::now();
        // Any activity moves the idle call a full second into the future, so serviceIdle runs only
        // after a quiet second.
        if (ready > 0 || anyPending) {
            idleAt_ = now + kIdle;
        } else if (now >= idleAt_) {
            service_.serviceIdle();
            idleAt_ = now + kIdle;
        }
    }
    for (Connection& connection : connections_)
        close(connection);
    connections_.clear();
}

int ServiceHost::waitMs(Clock::time_point now, bool listening) const
{
    // The earliest of the idle time, the end of the listener's rest (only when a slot is free),
    // each hello deadline and each partial-frame deadline is used.
    Clock::time_point until = idleAt_;
    if (!listening && connections_.size() < kMaxConnections)
        until = std::min(until, acceptAfter_);
    for (const Connection& connection : connections_) {
        if (!connection.opened)
            until = std::min(until, connection.accepted + kHelloLimit);
        if (connection.partSince)
            until = std::min(until, *connection.partSince + kPartialFrameLimit);
    }
    // Rounding up keeps poll from waking just before a deadline. For example, 2.3 ms left becomes
    // 3, a deadline already passed becomes 0, and the wait never exceeds 1000 ms.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, kIdle.count()));
}

void ServiceHost::accept(Clock::time_point now)
{
    while (connections_.size() < kMaxConnections) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (connectionGone(errno))
                continue;
            // Out of descriptors or memory: the connection stays queued, and
            // asking again at once would find the listener readable forever.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                acceptAfter_ = now + kAcceptPause;
            return;
        }
        netframe::prepareConnection(socket);
        // The system's share of the queue stays as small as the host's own,
        // instead of growing to megabytes for a client that does not read.
        const int sendBuffer = static_cast<int>(kOutputLimit);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        // The connections are kept in a list, so adding one leaves references to the others valid.
        Connection& connection = connections_.emplace_back();
        connection.socket = socket;
        connection.accepted = now;
        // The session record is allocated before the hello arrives, in the size the service asked
        // for.
        connection.storage = std::make_unique<std::max_align_t[]>(storageUnits(service_.sessionRecordSize));
    }
}

void ServiceHost::receive(Connection& connection, Clock::time_point now)
{
    // A timeout of 0 reads only what is already there, because poll reported the socket.
    const netframe::FrameStatus status = connection.reader.receive(connection.socket, 0);
    // partSince holds the moment a frame first showed up incomplete and is cleared once no frame
    // is partial, so a slowly arriving frame is timed from its first bytes.
    if (!connection.reader.partial())
        connection.partSince.reset();
    else if (!connection.partSince)
        connection.partSince = now;
    // Timeout here only means the frame is not complete yet. Closed, TooLong and Failed close the
    // connection.
    if (status == netframe::FrameStatus::Timeout)
        return;
    if (status != netframe::FrameStatus::Ok) {
        connection.closing = true;
        return;
    }
    take(connection, connection.reader.frame());
}

void ServiceHost::take(Connection& connection, const std::vector<std::uint8_t>& frame)
{
    std::uint16_t length = 0;
    // The first frame must be a hello. Anything else closes the connection without opening a
    // session.
    if (!connection.opened) {
        const std::optional<netframe::Hello> hello = netframe::decodeHello(frame);
        if (!hello) {
            connection.closing = true;
            return;
        }
        int refused = 0;
        const std::uint8_t* reply = service_.sessionOpen(connection.record(), nextSessionValue_++, hello->clientId,
                                                         hello->clientName.c_str(), &length, &refused);
        // opened is set whatever refused says, so sessionClose follows for every session that
        // sessionOpen was called for, and later frames go to messageReceived.
        connection.opened = true;
        deliver(connection, reply, length);
        return;
    }
    int pending = 0;
    const std::uint8_t* reply = service_.messageReceived(connection.record(), frame.data(),
                                                         static_cast<std::uint16_t>(frame.size()), &length, &pending);
    // Each reply sets pending again, so the poll without delay stops as soon as the service
    // reports it has no answer outstanding.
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

// Queues the reply as a frame and sends what the socket takes now.
void ServiceHost::deliver(Connection& connection, const std::uint8_t* bytes, std::uint16_t length)
{
    // An empty reply sends nothing, and nothing more is queued for a connection that is already
    // being closed.
    if (!bytes || length == 0 || connection.closing)
        return;
    const std::size_t framed = netframe::kFrameHeadBytes + length;
    // The limit is 32800 bytes. With 31000 bytes queued, a 2048-byte reply needs 2050 more, which
    // gives 33050 and closes the connection.
    if (length > netframe::kMaxFrameBytes || connection.queued() + framed > kOutputLimit) {
        connection.closing = true;
        return;
    }
    // The length goes first, little-endian: 300 is sent as 0x2C then 0x01.
    connection.output.push_back(static_cast<std::uint8_t>(length & 0xFF));
    connection.output.push_back(static_cast<std::uint8_t>(length >> 8));
    connection.output.insert(connection.output.end(), bytes, bytes + length);
    flush(connection);
}

void ServiceHost::flush(Connection& connection)
{
    // The loop sends until the socket takes no more. EINTR is tried again, and any other error
    // closes the connection.
    while (connection.queued() > 0) {
        const ssize_t n = ::send(connection.socket, connection.output.data() + connection.outputSent,
                                 connection.queued(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            connection.outputSent += static_cast<std::size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            connection.closing = true;
            return;
        }
    }
    // The bytes already sent are dropped only when the queue is empty, or once the sent part
    // reaches kOutputLimit. This avoids moving the unsent bytes after every partial send while
    // still bounding the vector.
    if (connection.queued() == 0) {
        connection.output.clear();
        connection.outputSent = 0;
    } else if (connection.outputSent >= kOutputLimit) {
        connection.output.erase(connection.output.begin(),
                                connection.output.begin() + static_cast<std::ptrdiff_t>(connection.outputSent));
        connection.outputSent = 0;
    }
}

// Checked once a loop turn; the loop wakes when the first limit is reached.
void ServiceHost::dropOverdue(Clock::time_point now)
{
    for (Connection& each : connections_) {
        // The hello deadline counts from accept. The partial-frame deadline counts from the first
        // bytes of the incomplete frame.
        if (!each.opened && now - each.accepted >= kHelloLimit)
            each.closing = true;
        if (each.partSince && now - *each.partSince >= kPartialFrameLimit)
            each.closing = true;
    }
}

void ServiceHost::close(Connection& connection)
{
    // Only opened connections have a session to close. Setting the socket to -1 makes a second
    // call do nothing more.
    if (connection.opened)
        service_.sessionClose(connection.record());
    connection.opened = false;
    if (connection.socket >= 0)
        ::close(connection.socket);
    connection.socket = -1;
}

}
