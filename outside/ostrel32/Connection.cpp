/*
 * Opens a TCP client connection and carries framed telegrams over it for the library's entry
 * points, turning each socket or framing outcome into one of the library's int16 result codes.
 * connect resolves the host, tries each address with a non-blocking connect bounded by one shared
 * deadline, puts the winning socket back into blocking mode and sends this process's hello frame.
 * send and receive go through netframe's frame functions and reader_, which keeps its state
 * between calls. Framing failures other than a receive time-out go through fail, which closes the
 * socket and resets the reader, so later calls report kNotConnected.
 */
#include "outside/ostrel32/Connection.h"

#include "outside/netframe/Hello.h"
#include "abi/NmpApi.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace nmp {

namespace {

using Clock = std::chrono::steady_clock;

// Only O_NONBLOCK is cleared and the other status flags are kept; if either fcntl fails, connect
// treats that like a failed address.
bool setBlocking(int socket)
{
    const int flags = fcntl(socket, F_GETFL);
    return flags >= 0 && fcntl(socket, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Waits for a non-blocking connect; true when it succeeded. timedOut tells why not.
bool finishConnect(int socket, Clock::time_point deadline, bool& timedOut)
{
    for (;;) {
        // The time left is rounded up, so a deadline 0.3 ms away still gives a 1 ms wait; a
        // deadline already passed gives 0, and poll then returns at once.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd waitFor{socket, POLLOUT, 0};
        const int ready = ::poll(&waitFor, 1, static_cast<int>(left > 0 ? left : 0));
        // A poll interrupted by a signal waits again, with the time left recomputed from the same
        // deadline.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            // A result of 0 is a time-out; a poll error other than EINTR is a plain failure and
            // leaves timedOut false.
            timedOut = ready == 0;
            return false;
        }
        int error = 0;
        socklen_t size = sizeof error;
        // A writable socket only shows that the attempt has ended; SO_ERROR tells whether it
        // worked, so a refused connection fails here.
        return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
}

}

Connection::~Connection()
{
    close();
}

std::int16_t Connection::connect(const char* host, const char* port, int timeoutMs)
{
    // Any earlier socket is closed first, so a second connect starts over with an empty reader.
    close();
    if (!host || !*host || !port || !*port)
        return kHostUnknown;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Because of AI_NUMERICSERV the port must be digits; a service name fails to resolve and gives
    // kHostUnknown.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, port, &hints, &found) != 0 || !found)
        return kHostUnknown;

    // One deadline covers every address. A zero or negative time-out sets the deadline to now, so
    // a connect that does not finish immediately times out.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    std::int16_t result = kConnectFailed;
    for (addrinfo* address = found; address && socket_ < 0; address = address->ai_next) {
        const int candidate = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                                       address->ai_protocol);
        if (candidate < 0)
            continue;
        bool timedOut = false;
        // errno is read only after connect has returned nonzero.
        const bool connected = ::connect(candidate, address->ai_addr, address->ai_addrlen) == 0
            || (errno == EINPROGRESS && finishConnect(candidate, deadline, timedOut));
        if (connected && setBlocking(candidate)) {
            socket_ = candidate;
            break;
        }
        ::close(candidate);
        // A time-out ends the search because the shared deadline has also passed for every later
        // address; other failures move on and leave kConnectFailed.
        if (timedOut) {
            result = kConnectTimeout;
            break;
        }
    }
    freeaddrinfo(found);
    if (socket_ < 0)
        return result;

    netframe::prepareConnection(socket_);
    const std::vector<std::uint8_t> hello = netframe::encodeHello(netframe::localHello());
    const netframe::FrameStatus status = netframe::sendFrame(socket_, hello.data(), hello.size());
    // If the hello cannot be sent, fail closes the new connection again.
    return status == netframe::FrameStatus::Ok ? kOk : fail(status);
}

std::int16_t Connection::send(const void* bytes, std::size_t length)
{
    if (socket_ < 0)
        return kNotConnected;
    // An oversized telegram is refused before anything is written, and the connection stays open.
    if (length > netframe::kMaxFrameBytes)
        return kFrameTooLong;
    // A null pointer is accepted when the length is 0, which sends an empty telegram.
    if (!bytes && length > 0)
        return kBadArgument;
    const netframe::FrameStatus status = netframe::sendFrame(socket_, bytes, length);
    return status == netframe::FrameStatus::Ok ? kOk : fail(status);
}

std::int16_t Connection::receive(void* buffer, int timeoutMs)
{
    if (socket_ < 0)
        return kNotConnected;
    if (!buffer)
        return kBadArgument;
    const netframe::FrameStatus status = reader_.receive(socket_, timeoutMs);
    // A receive time-out keeps the connection, so the caller can wait again.
    if (status == netframe::FrameStatus::Timeout)
        return kTimeout;
    if (status != netframe::FrameStatus::Ok)
        return fail(status);
    const std::vector<std::uint8_t>& frame = reader_.frame();
    // The whole frame is copied, so the caller's buffer must hold the largest frame the reader
    // accepts.
    std::memcpy(buffer, frame.data(), frame.size());
    return static_cast<std::int16_t>(frame.size());
}

bool Connection::isConnected() const
{
    return socket_ >= 0 && !netframe::peerGone(socket_);
}

std::string Connection::remoteInfo() const
{
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (socket_ < 0 || getpeername(socket_, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
        return {};
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<sockaddr*>(&peer), size, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    return std::string(host) + ":" + service;
}

void Connection::close()
{
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    reader_.reset();
}

std::int16_t Connection::fail(netframe::FrameStatus status)
{
    close();
    switch (status) {
    case netframe::FrameStatus::Closed:
        return kConnectionClosed;
    case netframe::FrameStatus::TooLong:
        return kFrameTooLong;
    case netframe::FrameStatus::Timeout:
        return kSendFailed;
    default:
        return kFailed;
    }
}

}
