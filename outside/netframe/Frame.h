#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One telegram per frame: its length as a 16-bit little-endian number, then
// its bytes. Neither side sends or accepts a frame above kMaxFrameBytes.
namespace netframe {

constexpr std::size_t kMaxFrameBytes = 2048;
constexpr std::size_t kFrameHeadBytes = 2;

enum class FrameStatus {
    Ok,
    Timeout,  // nothing (or not all of a frame) arrived in time
    Closed,   // the peer closed or reset the connection
    TooLong,  // a frame above the limit, sent or announced
    Failed,   // any other socket failure
};

// Sends one frame in one write. A vanished peer is a Closed status, never a
// signal to the process.
FrameStatus sendFrame(int socket, const void* data, std::size_t length);

// Receives frames from one socket, never reading beyond the frame it
// receives: bytes that follow stay in the socket for the next call or another
// reader. A frame that has arrived only in part when the time runs out is
// kept, and the next call goes on with it.
class FrameReader {
public:
    // Waits up to timeoutMs (below 0: without limit) for the rest of the next
    // frame. Interrupted waits go on with the time that is left. With 0 the
    // socket is read at once, as after poll() reported it readable.
    FrameStatus receive(int socket, int timeoutMs);

    // The frame of the last Ok result, valid until the next receive.
    const std::vector<std::uint8_t>& frame() const { return body_; }

    // Whether a frame has begun to arrive and is not complete yet.
    bool partial() const { return headRead_ > 0 && !complete_; }

    // Forgets a partly received frame and an overlong announcement (the
    // connection is gone). Until then an overlong frame keeps failing.
    void reset();

private:
    std::uint8_t head_[kFrameHeadBytes] = {};
    std::size_t headRead_ = 0;
    std::vector<std::uint8_t> body_;
    std::size_t bodyRead_ = 0;
    bool complete_ = false;
    bool overlong_ = false;
};

// Readies a connected socket for telegrams: each is sent at once (it is a
// request that waits for its answer), and a send to a peer that stops reading
// gives up after kSendLimitSeconds instead of holding the caller for good.
constexpr int kSendLimitSeconds = 10;
void prepareConnection(int socket);

// Whether the peer has closed or reset the connection, or the socket cannot be polled.
bool peerGone(int socket);

}
