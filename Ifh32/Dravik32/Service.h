#pragma once

#include "Ifh32/Dravik32/HandlerDriver.h"
#include "Ifh32/Dravik32/RequestHandler.h"
#include "abi/ServiceApi.h"
#include "Ifh32/Dravik32/ServiceConfig.h"
#include "Ifh32/Dravik32/StatusClock.h"
#include "Ifh32/telegram/TelegramPtr.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The service shell behind the host's callbacks: session records, the
// ownership of the remote interface by one client at a time, and the two
// canned replies.
//
// The owner is the client (id and name) that INITed last, until it ENDs or has
// had no connection for the configured owner time-out: a client that dies
// without END must not lock everybody out, and one that reconnects within the
// time finds the interface still its own. A lapsed ownership ends the
// handler's use as the owner's END would. Every other client is refused, when
// its session opens and at every message and poll, with a copy of the busy
// reply. Replies live in the session record until the session's next callback;
// each session gets its own copy of a canned reply.
//
// The callbacks may come on several threads: the ownership and the open
// sessions have a lock of their own, held across INIT and END so that taking
// and giving up the interface is one step; the handler driver refuses a call
// that overlaps a running one.
namespace ifh {

class Service {
public:
    // Handler libraries are loaded from libraryFolder only.
    Service(ServiceConfig config, std::filesystem::path libraryFolder, StatusClock& clock);

    // Builds the canned replies and starts the local handler; false when
    // either fails.
    bool start();
    // END (reaching the handler only while it is locked), shutdown, unload;
    // frees the requests that open sessions still hold and hands their
    // replies back: a host thread may still be reading one that a call
    // returned just before.
    std::vector<TelegramPtr> stop();

    const ServiceConfig& config() const { return config_; }

    const std::uint8_t* sessionOpen(SessionRecord* session, std::int32_t sessionValue, std::int32_t clientId,
                                    const char* clientName, std::uint16_t* replyLength, int* refused);
    void sessionClose(SessionRecord* session);
    const std::uint8_t* messageReceived(SessionRecord* session, const std::uint8_t* bytes, std::uint16_t length,
                                        std::uint16_t* replyLength, int* pending);
    const std::uint8_t* pendingPoll(SessionRecord* session, std::uint16_t* replyLength, int* pending);
    // Lets the ownership of an owner without a connection lapse when its time is up.
    void idle();

private:
    struct Owner {
        std::int32_t id;
        std::string name;
    };

    // The reply to send, or none with pending set while the answer is open.
    struct Answer {
        TelegramPtr reply;
        bool pending = false;
    };

    // Whether the session's client may use the interface now.
    bool admits(const SessionRecord& session);
    // The same with ownership_ held, as the next two.
    bool mayUse(const SessionRecord& session);
    bool isOwner(const SessionRecord& session) const;
    void lapseAbsentOwner();

    // INIT and END come with ownership_ held: they change the owner.
    Answer handle(SessionRecord& session, const TelegramIds& ids);
    Answer status(const TelegramIds& ids);
    // Keeps the answer's reply in the session and hands out its bytes.
    const std::uint8_t* deliver(SessionRecord& session, Answer answer, std::uint16_t* replyLength, int* pending);
    TelegramPtr cannedCopy(const std::vector<std::uint8_t>& canned, std::uint32_t sequence,
                           std::uint32_t command) const;
    TelegramPtr busyReply(std::uint32_t sequence, std::uint32_t command) const;
    TelegramPtr errorReply(std::uint32_t sequence) const;

    ServiceConfig config_;
    HandlerDriver driver_;
    RequestHandler requests_;
    std::vector<std::uint8_t> busyBytes_;
    std::vector<std::uint8_t> errorBytes_;
    StatusClock& clock_;
    std::mutex ownership_;
    std::optional<Owner> owner_;
    // When the owner's last connection closed; none while it has one.
    std::optional<std::chrono::milliseconds> ownerGoneSince_;
    // Open sessions; exit frees what they still hold.
    std::vector<SessionRecord*> sessions_;
};

}
