/*
 * Runs the sessions the host opens. Each callback frees the session's previous telegrams, then
 * parses or polls and hands back a reply that the session record holds until the next callback.
 * The interface belongs to the client whose INIT was answered, identified by client id and name;
 * while an owner exists, other sessions get a canned busy reply. An owner with no open session
 * lapses after ownerTimeout, which also ends the handler. ownership_ guards the session list and
 * owner state. INIT and END decide and act under it in one step, while other requests only check
 * it. The busy and error replies are built once at start and copied with each request's sequence
 * and command.
 */
#include "Ifh32/Dravik32/Service.h"

#include "Ifh32/telegram/ByteOrder.h"
#include "Ifh32/telegram/TelegramItems.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ifh {

namespace {

constexpr std::size_t kCommandOffset = 16;
// The last request of a session before any request parsed.
constexpr TelegramIds kUnknownRequest{0xFFFFFFFF, kTmValue, 0xFFFFFFFF};

// The serialised bytes are kept rather than the telegram, so cannedCopy can patch a fresh copy for
// each reply. The sequence 0 written here is replaced there.
bool buildCanned(std::vector<std::uint8_t>& bytes, std::uint32_t command, std::int16_t result)
{
    TelegramPtr tm(tmNew(0, kTmValue, command));
    if (!tm || !appendWord(tm.get(), static_cast<std::uint16_t>(result)) || !tmBuild(tm.get()))
        return false;
    const std::uint8_t* buffer = tmGetBuffer(tm.get());
    bytes.assign(buffer, buffer + tmGetLength(tm.get()));
    return true;
}

std::string clientNameOf(const SessionRecord& session)
{
    // strnlen bounds a name that fills the whole field without a zero.
    return std::string(session.clientName, strnlen(session.clientName, sizeof session.clientName));
}

void setLastRequest(SessionRecord& session, const TelegramIds& ids)
{
    session.lastSequence = ids.sequence;
    session.lastValue = ids.value;
    session.lastCommand = ids.command;
}

TelegramIds lastRequestOf(const SessionRecord& session)
{
    return {session.lastSequence, session.lastValue, session.lastCommand};
}

void freeTelegrams(SessionRecord& session)
{
    session.request = tmFree(session.request);
    session.reply = tmFree(session.reply);
}

}

Service::Service(ServiceConfig config, std::filesystem::path libraryFolder, StatusClock& clock)
    : config_(std::move(config))
    , driver_(std::move(libraryFolder))
    , requests_(driver_, config_, clock)
    , clock_(clock)
{
}

bool Service::start()
{
    // start fails unless both canned replies build and the handler starts with result 0.
    // serviceEntry then discards the Service.
    if (!buildCanned(busyBytes_, FN_INIT, resultCodeOf(IFH_IN_USE))
        || !buildCanned(errorBytes_, kTmErrorCommand, resultCodeOf(IFH_GENERAL_FAILURE)))
        return false;
    return driver_.handlerStart(kServiceIniPath, config_.interfaceName) == 0;
}

std::vector<TelegramPtr> Service::stop()
{
    std::vector<TelegramPtr> replies;
    {
        const std::lock_guard<std::mutex> lock(ownership_);
        for (SessionRecord* session : sessions_) {
            session->request = tmFree(session->request);
            // Requests are freed but replies are handed out, because a host thread may still be
            // reading the last one.
            replies.emplace_back(std::exchange(session->reply, nullptr));
        }
        sessions_.clear();
    }
    // withEnd is true, so the handler gets END and shutdown before it is unloaded.
    driver_.handlerStop(true);
    busyBytes_.clear();
    errorBytes_.clear();
    return replies;
}

const std::uint8_t* Service::sessionOpen(SessionRecord* session, std::int32_t sessionValue, std::int32_t clientId,
                                         const char* clientName, std::uint16_t* replyLength, int* refused)
{
    *session = SessionRecord{};
    session->sessionValue = sessionValue;
    session->clientId = clientId;
    if (clientName)
        std::memcpy(session->clientName, clientName, strnlen(clientName, sizeof session->clientName - 1));
    setLastRequest(*session, kUnknownRequest);

    {
        const std::lock_guard<std::mutex> lock(ownership_);
        // An ownership whose time is up lapses before its owner could count as back.
        lapseAbsentOwner();
        sessions_.push_back(session);
        // A returning owner's session cancels the absence timer.
        if (isOwner(*session))
            ownerGoneSince_.reset();
        *refused = mayUse(*session) ? 0 : 1;
    }
    int pending = 0;
    Answer answer;
    // A refused session gets a busy reply for INIT with sequence 0. An admitted session gets no
    // reply: null with length 0.
    if (*refused)
        answer.reply = busyReply(0, FN_INIT);
    return deliver(*session, std::move(answer), replyLength, &pending);
}

void Service::sessionClose(SessionRecord* session)
{
    freeTelegrams(*session);
    const std::lock_guard<std::mutex> lock(ownership_);
    std::erase(sessions_, session);
    const auto owners = [this](const SessionRecord* open) { return isOwner(*open); };
    // The absence timer starts only when the owner's last session closes. Another open session
    // with the same client id and name keeps it off.
    if (isOwner(*session) && std::none_of(sessions_.begin(), sessions_.end(), owners))
        ownerGoneSince_ = clock_.now();
}

const std::uint8_t* Service::messageReceived(SessionRecord* session, const std::uint8_t* bytes, std::uint16_t length,
                                             std::uint16_t* replyLength, int* pending)
{
    // Freeing first means the reply buffer handed back last time is valid only until the next
    // callback for this session.
    freeTelegrams(*session);
    TelegramIds ids;
    session->request = tmParse(length, bytes, &ids);
    if (!session->request) {
        setLastRequest(*session, kUnknownRequest);
        // The error reply carries the unknown sequence. A later poll also answers for the unknown
        // request.
        return deliver(*session, Answer{errorReply(kUnknownRequest.sequence)}, replyLength, pending);
    }
    setLastRequest(*session, ids);
    Answer answer;
    if (ids.command == FN_INIT || ids.command == FN_END) {
        // INIT and END take and give up the interface: decided and done in one step.
        const std::lock_guard<std::mutex> lock(ownership_);
        answer = mayUse(*session) ? handle(*session, ids) : Answer{busyReply(ids.sequence, ids.command)};
    } else {
        // Other requests release ownership_ before handle, so their handler calls run without
        // holding it.
        answer = admits(*session) ? handle(*session, ids) : Answer{busyReply(ids.sequence, ids.command)};
    }
    // Only the request is freed here. The stored ids remain, so pendingPoll can answer for this
    // request.
    session->request = tmFree(session->request);
    return deliver(*session, std::move(answer), replyLength, pending);
}

const std::uint8_t* Service::pendingPoll(SessionRecord* session, std::uint16_t* replyLength, int* pending)
{
    freeTelegrams(*session);
    const TelegramIds ids = lastRequestOf(*session);
    // The stored ids make the status reply carry the last request's sequence and command.
    Answer answer = admits(*session) ? status(ids) : Answer{busyReply(ids.sequence, ids.command)};
    return deliver(*session, std::move(answer), replyLength, pending);
}

void Service::idle()
{
    const std::lock_guard<std::mutex> lock(ownership_);
    lapseAbsentOwner();
}

bool Service::admits(const SessionRecord& session)
{
    const std::lock_guard<std::mutex> lock(ownership_);
    return mayUse(session);
}

bool Service::mayUse(const SessionRecord& session)
{
    lapseAbsentOwner();
    return !owner_ || isOwner(session);
}

bool Service::isOwner(const SessionRecord& session) const
{
    return owner_ && owner_->id == session.clientId && owner_->name == clientNameOf(session);
}

void Service::lapseAbsentOwner()
{
    // Ownership lapses only when an owner exists, its absence timer runs and ownerTimeout has
    // passed. With a 30 s timeout and the owner gone at 100 s, it still holds at 129.9 s and
    // lapses at 130 s.
    if (!owner_ || !ownerGoneSince_ || clock_.now() - *ownerGoneSince_ < config_.ownerTimeout)
        return;
    owner_.reset();
    ownerGoneSince_.reset();
    // END also unlocks the handler, so the next client has to INIT again.
    driver_.handlerEnd();
}

Service::Answer Service::handle(SessionRecord& session, const TelegramIds& ids)
{
    HandlingResult result = requests_.handleRequest(session.request);
    switch (result.handling) {
    case Handling::NotHandled:
        return {errorReply(ids.sequence)};
    case Handling::Handled:
        if (!result.reply)
            return status(ids);
        break;
    case Handling::InitAnswered:
        // Ownership is recorded by client id and name, whatever the INIT result.
        owner_ = Owner{session.clientId, clientNameOf(session)};
        ownerGoneSince_.reset();
        break;
    case Handling::EndAnswered:
        owner_.reset();
        ownerGoneSince_.reset();
        break;
    }
    if (!result.reply)
        return {errorReply(ids.sequence)};
    return {std::move(result.reply)};
}

Service::Answer Service::status(const TelegramIds& ids)
{
    Answer answer;
    switch (requests_.statusReply(ids, answer.reply)) {
    case StatusOutcome::Reply:
        break;
    case StatusOutcome::Pending:
        answer.pending = true;
        break;
    case StatusOutcome::Failed:
        answer.reply = errorReply(ids.sequence);
        break;
    }
    return answer;
}

const std::uint8_t* Service::deliver(SessionRecord& session, Answer answer, std::uint16_t* replyLength, int* pending)
{
    // The record now owns the reply. It is freed at the next callback or at close, or handed out
    // by stop.
    session.reply = answer.reply.release();
    *pending = answer.pending ? 1 : 0;
    *replyLength = session.reply ? tmGetLength(session.reply) : 0;
    return session.reply ? tmGetBuffer(session.reply) : nullptr;
}

TelegramPtr Service::cannedCopy(const std::vector<std::uint8_t>& canned, std::uint32_t sequence,
                                std::uint32_t command) const
{
    // The canned bytes are empty after stop clears them, and then no reply is built.
    if (canned.size() < kTmHeaderSize)
        return nullptr;
    std::vector<std::uint8_t> bytes = canned;
    putLe32(bytes.data() + kTmSequenceOffset, sequence);
    putLe32(bytes.data() + kCommandOffset, command);
    // The patched bytes are parsed into a new telegram, so each reply is independent of the canned
    // copy.
    return TelegramPtr(tmParse(static_cast<std::uint16_t>(bytes.size()), bytes.data()));
}

TelegramPtr Service::busyReply(std::uint32_t sequence, std::uint32_t command) const
{
    return cannedCopy(busyBytes_, sequence, command);
}

TelegramPtr Service::errorReply(std::uint32_t sequence) const
{
    return cannedCopy(errorBytes_, sequence, kTmErrorCommand);
}

}
