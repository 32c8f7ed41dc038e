/*
 * Probes a host with one ICMP echo. The host text is checked, then resolved: numeric text
 * directly, names through getaddrinfo on a background thread. An echo request then goes out on an
 * unprivileged datagram socket, and the code waits for the matching reply. One deadline, set once
 * in reachable, bounds both resolution and the wait, so a slow lookup leaves less time for the
 * reply.
 */
#include "platform/reach/IcmpProbe.h"

#include "platform/reach/BackgroundCall.h"
#include "platform/reach/HostName.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;

// ICMP and ICMPv6 type codes for echo request and echo reply.
constexpr std::uint8_t echoRequestV4 = 8;
constexpr std::uint8_t echoReplyV4 = 0;
constexpr std::uint8_t echoRequestV6 = 128;
constexpr std::uint8_t echoReplyV6 = 129;

// Either address family sits in one storage; length is what sendto is given.
struct Address {
    sockaddr_storage storage {};
    socklen_t length = 0;
    int family() const { return storage.ss_family; }
};

std::optional<Address> numericAddress(const std::string& host)
{
    Address a;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&a.storage);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        a.length = sizeof(sockaddr_in);
        return a;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        a.length = sizeof(sockaddr_in6);
        return a;
    }
    return std::nullopt;
}

// Name resolution can block far longer than a probe may take.
std::optional<Address> resolve(const std::string& host, Clock::time_point deadline)
{
    if (auto numeric = numericAddress(host))
        return numeric;

    // The host is copied into the lambda because a lookup that misses the deadline outlives this
    // call.
    const BackgroundCall<std::optional<Address>> lookup([host] {
        addrinfo hints {};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_DGRAM;
        // AI_ADDRCONFIG limits results to families the machine has configured; SOCK_DGRAM keeps
        // one entry per address.
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo* list = nullptr;
        std::optional<Address> found;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0) {
            for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
                // The first IPv4 or IPv6 entry in getaddrinfo's order is used.
                if ((ai->ai_family == AF_INET || ai->ai_family == AF_INET6) && ai->ai_addrlen <= sizeof(sockaddr_storage)) {
                    Address a;
                    std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
                    a.length = ai->ai_addrlen;
                    found = a;
                    break;
                }
            }
            freeaddrinfo(list);
        }
        return found;
    });
    // A time-out empties the outer optional and a failed lookup the inner one; both end as no
    // address.
    return lookup.waitUntil(deadline).value_or(std::nullopt);
}

int protocolOf(int family)
{
    // Every family other than AF_INET gets ICMPv6.
    return family == AF_INET ? int {IPPROTO_ICMP} : int {IPPROTO_ICMPV6};
}

class Socket {
public:
    // A failed socket call leaves fd_ at -1, which the destructor skips and callers check.
    explicit Socket(int family) : fd_(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, protocolOf(family))) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool echo(const Address& target, Clock::time_point deadline)
{
    Socket socket(target.family());
    if (socket.fd() < 0)
        return false;

    // One counter serves every probe and wraps from 65535 to 0.
    static std::atomic<std::uint16_t> nextSequence {1};
    const std::uint16_t sequence = nextSequence++;
    const bool v4 = target.family() == AF_INET;
    // Type goes in byte 0. Code, checksum (bytes 2-3) and identifier (bytes 4-5) stay zero. The
    // sequence is big-endian in bytes 6-7, and the payload starts at byte 8.
    std::array<std::uint8_t, 24> request {};
    request[0] = v4 ? echoRequestV4 : echoRequestV6;
    request[6] = static_cast<std::uint8_t>(sequence >> 8);
    request[7] = static_cast<std::uint8_t>(sequence);
    std::memcpy(&request[8], "workshop kit echo", 16);
    // The kernel fills in the identifier and the checksum of a datagram
    // socket's echo request, and hands it only the replies to its own.
    if (::sendto(socket.fd(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&target.storage), target.length) < 0)
        return false;

    for (;;) {
        // The time left is recomputed each round, so interruptions and stray replies never extend
        // the wait; under one millisecond truncates to zero and ends the probe.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p {socket.fd(), POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            return false;
        // A zero from poll means time ran out, and the next round returns false; EINTR just
        // retries.
        if (ready <= 0)
            continue;
        std::array<std::uint8_t, 512> reply {};
        const ssize_t n = ::recv(socket.fd(), reply.data(), reply.size(), 0);
        // Fewer than 8 bytes cannot hold the header through the sequence.
        if (n < 8)
            continue;
        // The type and the sequence must both match; for sequence 0x0102, bytes 6 and 7 must be 1
        // and 2.
        const bool isReply = reply[0] == (v4 ? echoReplyV4 : echoReplyV6);
        const std::uint16_t replySequence = static_cast<std::uint16_t>(reply[6] << 8 | reply[7]);
        if (isReply && replySequence == sequence)
            return true;
    }
}

}

IcmpProbe::IcmpProbe(std::chrono::milliseconds timeout) : timeout_(timeout) {}

bool IcmpProbe::available()
{
    // Opens and at once closes an IPv4 ICMP datagram socket; only IPv4 is tried.
    return Socket(AF_INET).fd() >= 0;
}

bool IcmpProbe::reachable(const QString& host)
{
    if (!isValidHostName(host))
        return false;
    const auto deadline = Clock::now() + timeout_;
    const auto target = resolve(host.toStdString(), deadline);
    return target && echo(*target, deadline);
}

}
