/*
 * Carries each request over one network-library object. send connects lazily, traces the function
 * name and bytes, then sends the built telegram. receive waits for the reply whose header sequence
 * matches and skips older ones. object_ is 0 whenever no connection stands; drop destroys the
 * object. Paths caused by a network failure also set resend_ for the caller to act on. The
 * reconnect flag is shared with another thread and is consumed by the next connect.
 */
#include "Ifh32/Quorlin32/ServiceLink.h"

#include "Ifh32/Quorlin32/NetErrors.h"
#include "Ifh32/telegram/IfhCall.h"

namespace quorlin {

namespace {

// The result given for a reply whose sequence is ahead of the request's.
constexpr std::int16_t kReplyAhead = 40;
constexpr int kTraceLevel = 256;

Received failed(std::int16_t result)
{
    return Received{result, false, nullptr};
}

}

ServiceLink::ServiceLink(NetBinding& net, const ClientConfig& config, const ClientObjectDescriptor& descriptor,
                         std::atomic<int>& reconnect, CommTrace& trace, TraceClock& clock)
    : net_(net)
    , config_(config)
    , descriptor_(descriptor)
    , reconnect_(reconnect)
    , trace_(trace)
    , clock_(clock)
{
}

std::int16_t ServiceLink::connect()
{
    // exchange reads and clears the flag in one step, so each raise from the other thread causes
    // one drop only.
    if (reconnect_.exchange(0) != 0)
        drop();
    // An existing object is reused; only a missing one costs a create and a connect.
    if (object_ != 0)
        return 0;
    int handle = 0;
    std::int16_t error = net_.createObject(&handle, &descriptor_);
    if (error == 0)
        error = net_.connect(handle, config_.remoteHost.c_str(), config_.timeoutConnect);
    // An object that was created but not connected is destroyed, so object_ never holds a
    // half-made link. The failure also asks for a resend.
    if (error != 0) {
        if (handle != 0)
            net_.destroyObject(handle);
        resend_ = true;
        return mapNetError(error);
    }
    object_ = handle;
    return 0;
}

std::int16_t ServiceLink::send(std::int16_t functionCode, ifh::Telegram* request)
{
    const std::int16_t connected = connect();
    if (connected != 0)
        return connected;
    net_.trace(object_, "ITL", ifh::ifhFunctionName(functionCode), kTraceLevel);
    const std::uint8_t* bytes = ifh::tmGetBuffer(request);
    const std::uint16_t length = ifh::tmGetLength(request);
    trace_.telegramSent(bytes, length);
    const std::int16_t error = net_.sendMsg(object_, bytes, length);
    if (error != 0) {
        dropAfterFailure();
        return mapNetError(error);
    }
    return 0;
}

Received ServiceLink::receive(std::uint32_t sequence, int waitMs)
{
    // With no connection there is nothing to wait on, and no resend is requested.
    if (object_ == 0)
        return failed(kGeneralFailure);
    const std::uint32_t start = clock_.tickMs();
    int left = waitMs;
    for (;;) {
        std::uint8_t buffer[ifh::kTmMaxLength];
        const std::int16_t length = net_.receiveMsg(object_, buffer, left);
        // A time-out leaves the connection standing; every other negative length counts as a
        // network failure and drops it.
        if (length == kNetTimeout)
            return Received{mapNetError(kNetTimeout), true, nullptr};
        if (length < 0) {
            dropAfterFailure();
            return failed(mapNetError(length));
        }
        trace_.telegramReceived(buffer, static_cast<std::size_t>(length));
        ifh::TelegramIds ids;
        ifh::TelegramPtr reply(ifh::tmParse(static_cast<std::uint16_t>(length), buffer, &ids));
        // A telegram that does not parse drops the connection without asking for a resend.
        if (!reply) {
            drop();
            return failed(kGeneralFailure);
        }
        // A reply ahead of the request means the two sides disagree about the sequence, so the
        // link is dropped.
        if (ids.sequence > sequence) {
            drop();
            return failed(kReplyAhead);
        }
        if (ids.sequence == sequence)
            return Received{0, false, std::move(reply)};
        // A reply to an earlier request: dropped, and the wait goes on with what is left of it.
        const std::uint32_t waited = clock_.tickMs() - start;
        // The unsigned tick difference stays right across a wrap of the 32-bit counter. For
        // example, with waitMs 500 and 320 ms spent, the next receive gets 180 ms.
        if (waited >= static_cast<std::uint32_t>(waitMs))
            return Received{mapNetError(kNetTimeout), true, nullptr};
        left = waitMs - static_cast<int>(waited);
    }
}

bool ServiceLink::isLost()
{
    // Any nonzero answer from isConnected counts as lost; with no object the link is never
    // reported lost.
    return object_ != 0 && net_.isConnected(object_) != 0;
}

void ServiceLink::drop()
{
    if (object_ != 0)
        net_.destroyObject(object_);
    object_ = 0;
}

void ServiceLink::dropAfterFailure()
{
    drop();
    resend_ = true;
}

}
