#pragma once

#include "Ifh32/Quorlin32/ClientConfig.h"
#include "Ifh32/Quorlin32/CommTrace.h"
#include "Ifh32/Quorlin32/NetBinding.h"
#include "Ifh32/Quorlin32/TraceClock.h"
#include "Ifh32/telegram/Telegram.h"
#include "Ifh32/telegram/TelegramPtr.h"

#include <atomic>
#include <cstdint>

namespace quorlin {

// How a wait for a reply ended: the reply (result 0), nothing acceptable
// within the time (result 159, the connection still stands), or a failure
// (its result code; the connection is dropped as the failure asks).
struct Received {
    std::int16_t result = 0;
    bool timedOut = false;
    ifh::TelegramPtr reply;
};

// The connection to the service and one telegram each way. The connection is
// made by the first request and dropped after failures, on a reply ahead of
// its request, and when the connection thread raises the reconnect flag; a
// drop caused by a network failure raises the resend flag.
class ServiceLink {
public:
    ServiceLink(NetBinding& net, const ClientConfig& config, const ClientObjectDescriptor& descriptor,
                std::atomic<int>& reconnect, CommTrace& trace, TraceClock& clock);

    // Sends a built request of the function, connecting first when needed.
    // Result code.
    std::int16_t send(std::int16_t functionCode, ifh::Telegram* request);

    // Waits for the reply to the request with this sequence for waitMs in all.
    // Replies to earlier requests are dropped and the wait goes on with the
    // time that is left, so a run of them cannot prolong it.
    Received receive(std::uint32_t sequence, int waitMs);

    // A connection that the network library reports lost.
    bool isLost();
    void drop();
    void dropAfterFailure();

    void requestReconnect() { reconnect_.store(1); }
    bool reconnectRequested() const { return reconnect_.load() != 0; }
    bool resendPending() const { return resend_; }
    void clearResend() { resend_ = false; }

    int object() const { return object_; }

private:
    std::int16_t connect();

    NetBinding& net_;
    const ClientConfig& config_;
    const ClientObjectDescriptor& descriptor_;
    std::atomic<int>& reconnect_;
    CommTrace& trace_;
    TraceClock& clock_;
    int object_ = 0;
    bool resend_ = false;
};

}
