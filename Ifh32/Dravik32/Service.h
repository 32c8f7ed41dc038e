#pragma once

#include "Ifh32/Dravik32/HandlerDriver.h"
#include "Ifh32/Dravik32/RequestHandler.h"
#include "abi/ServiceApi.h"
#include "Ifh32/Dravik32/ServiceConfig.h"
#include "Ifh32/Dravik32/StatusClock.h"
#include "Ifh32/telegram/TelegramPtr.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The service shell behind the host's callbacks: session records, the
// ownership of the remote interface by one client at a time, and the two
// canned replies.
//
// The owner is the client (id and name) that INITed last, until it ENDs. Every
// other client is refused, when its session opens and at every message and
// poll, with a copy of the busy reply. Replies live in the session record until
// the session's next callback; each session gets its own copy of a canned reply.
namespace ifh {

class Service {
public:
    // Handler libraries are loaded from libraryFolder only.
    Service(ServiceConfig config, std::filesystem::path libraryFolder, StatusClock& clock);

    // Builds the canned replies and starts the local handler; false when
    // either fails.
    bool start();
    // END (reaching the handler only while it is locked), shutdown, unload.
    void stop();

    const ServiceConfig& config() const { return config_; }

    const std::uint8_t* sessionOpen(SessionRecord* session, std::int32_t sessionValue, std::int32_t clientId,
                                    const char* clientName, std::uint16_t* replyLength, int* refused);
    void sessionClose(SessionRecord* session);
    const std::uint8_t* messageReceived(SessionRecord* session, const std::uint8_t* bytes, std::uint16_t length,
                                        std::uint16_t* replyLength, int* pending);
    const std::uint8_t* pendingPoll(SessionRecord* session, std::uint16_t* replyLength, int* pending);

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

    bool mayUse(const SessionRecord& session) const;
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
    std::optional<Owner> owner_;
};

}
