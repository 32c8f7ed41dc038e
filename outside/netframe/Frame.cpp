/*
 * Frames a TCP stream as a two-byte little-endian length followed by up to kMaxFrameBytes of body.
 * sendFrame first checks that the peer is still there, then builds the frame in one buffer and
 * sends it completely. FrameReader keeps a partly read head and body between calls, so a receive
 * that times out resumes where it stopped. After a complete frame, the next receive starts a new
 * one, while an overlong length makes every later receive answer TooLong until reset.
 * prepareConnection turns off send coalescing and bounds how long a send may block, so a stalled
 * peer yields Timeout.
 */
#include "outside/netframe/Frame.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace netframe {

namespace {

using Clock = std::chrono::steady_clock;

FrameStatus statusOfErrno(int error)
{
    switch (error) {
    case EPIPE:
    case ECONNRESET:
    case ENOTCONN:
    case ECONNABORTED:
        return FrameStatus::Closed;
    // With the send timeout from prepareConnection, a send that blocks too long fails with EAGAIN.
    case EAGAIN:
        return FrameStatus::Timeout;
    default:
        return FrameStatus::Failed;
    }
}

// Milliseconds left until the deadline, for poll(); -1 without a deadline.
int remainingMs(bool limited, Clock::time_point deadline)
{
    if (!limited)
        return -1;
    // Rounding up means a deadline 0.3 ms away waits 1 ms instead of polling without a wait; once
    // the deadline has passed, the value is 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

}

FrameStatus sendFrame(int socket, const void* data, std::size_t length)
{
    if (length > kMaxFrameBytes)
        return FrameStatus::TooLong;
    // A peer that has gone would take the telegram without ever answering it.
    if (peerGone(socket))
        return FrameStatus::Closed;
    std::uint8_t buffer[kFrameHeadBytes + kMaxFrameBytes];
    // Example: a length of 300 goes out as the bytes 0x2C, 0x01.
    buffer[0] = static_cast<std::uint8_t>(length & 0xFF);
    buffer[1] = static_cast<std::uint8_t>(length >> 8);
    std::copy_n(static_cast<const std::uint8_t*>(data), length, buffer + kFrameHeadBytes);

    const std::size_t total = kFrameHeadBytes + length;
    std::size_t sent = 0;
    while (sent < total) {
        // MSG_NOSIGNAL turns a closed peer into EPIPE, and so into Closed, instead of raising
        // SIGPIPE.
        const ssize_t n = ::send(socket, buffer + sent, total - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return statusOfErrno(errno);
        }
        sent += static_cast<std::size_t>(n);
    }
    return FrameStatus::Ok;
}

FrameStatus FrameReader::receive(int socket, int timeoutMs)
{
    if (overlong_)
        return FrameStatus::TooLong;
    // The previous frame's body is cleared only here, so it stays in place until the next receive.
    if (complete_)
        reset();
    const bool limited = timeoutMs >= 0;
    // The deadline is fixed once, so retries after EINTR and partial reads share one timeout
    // instead of restarting it.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMs : 0);

    // A caller that waits has seen nothing arrive yet: waiting first saves a
    // read that finds nothing. After a read that got all it asked for, the
    // rest of the frame is most likely there already.
    bool readable = timeoutMs == 0;
    while (!complete_) {
        const bool inHead = headRead_ < kFrameHeadBytes;
        std::uint8_t* target = inHead ? head_ + headRead_ : body_.data() + bodyRead_;
        // What is still missing: the rest of the head, otherwise the rest of the body.
        const std::size_t wanted = inHead ? kFrameHeadBytes - headRead_ : body_.size() - bodyRead_;

        if (!readable) {
            pollfd waitFor{socket, POLLIN, 0};
            const int ready = ::poll(&waitFor, 1, remainingMs(limited, deadline));
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                return FrameStatus::Failed;
            }
            if (ready == 0)
                return FrameStatus::Timeout;
        }
        // Never blocks: all waiting is done by poll against the deadline.
        const ssize_t n = ::recv(socket, target, wanted, MSG_DONTWAIT);
        if (n == 0)
            return FrameStatus::Closed;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return statusOfErrno(errno);
            // A timeout of 0 allows only this one read, without any poll.
            if (timeoutMs == 0)
                return FrameStatus::Timeout;
            readable = false;
            continue;
        }
        // A short read means the socket is drained, so the next pass polls first. Example: wanted
        // 100, got 40.
        readable = static_cast<std::size_t>(n) == wanted;
        if (inHead) {
            headRead_ += static_cast<std::size_t>(n);
            if (headRead_ < kFrameHeadBytes)
                continue;
            const std::size_t length = head_[0] | (std::size_t(head_[1]) << 8);
            if (length > kMaxFrameBytes) {
                // The stream cannot be followed any further.
                overlong_ = true;
                return FrameStatus::TooLong;
            }
            // A zero-length body completes the frame on the line below, without another read.
            body_.assign(length, 0);
        } else {
            bodyRead_ += static_cast<std::size_t>(n);
        }
        complete_ = bodyRead_ == body_.size() && headRead_ == kFrameHeadBytes;
    }
    return FrameStatus::Ok;
}

void FrameReader::reset()
{
    headRead_ = 0;
    body_.clear();
    bodyRead_ = 0;
    complete_ = false;
    overlong_ = false;
}

void prepareConnection(int socket)
{
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // A peer that stops reading makes send fail after this limit instead of blocking indefinitely.
    const timeval sendLimit{kSendLimitSeconds, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
}

bool peerGone(int socket)
{
    // A zero timeout only probes. POLLRDHUP reports that the peer has shut down its sending side,
    // and a poll error other than EINTR also counts as gone.
    pollfd probe{socket, POLLRDHUP, 0};
    while (::poll(&probe, 1, 0) < 0) {
        if (errno != EINTR)
            return true;
    }
    return (probe.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}
