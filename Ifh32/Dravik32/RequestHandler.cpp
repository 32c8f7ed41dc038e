/*
 * Turns one parsed request into calls of the HandlerDriver and a reply telegram. handleRequest
 * reads the header and dispatches by command. Functions answered at once build their reply with
 * ReplyBuilder, while OPEN and the functions after it reply only on failure and leave their answer
 * to statusReply. statusReply polls the handler's status on the StatusClock, pausing between
 * calls, until it stops being busy or kStatusWait runs out. passThroughItem swaps some
 * configuration items for the service's own values before they reach the handler.
 */
#include "Ifh32/Dravik32/RequestHandler.h"

#include "Ifh32/telegram/TelegramItems.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ifh {

namespace {

using namespace std::chrono_literals;

// How long one callback waits for a busy local handler, and the pause between
// two status calls.
constexpr std::chrono::milliseconds kStatusWait = 500ms;
constexpr std::chrono::milliseconds kStatusPause = 10ms;

// Longest texts and blocks read from a request, the zero byte of a text included.
constexpr std::uint16_t kInitText1Bytes = 2;
constexpr std::uint16_t kInitText2Bytes = 9;
constexpr std::uint16_t kOpenTextBytes = 1024;
// The version word of an INIT request must equal this, or the request gets the wrong-version
// reply.
constexpr std::uint16_t kInitVersion = 1;

// Pass-through items the service answers with its own values.
constexpr std::int16_t kItemUbattHandling = 3;
constexpr std::int16_t kItemIgnitionHandling = 4;
constexpr std::int16_t kItemTracePath = 5;
constexpr std::int16_t kItemSystemTraceIfh = 8;
constexpr std::int16_t kItemIfhTrace = 10;
constexpr std::int16_t kItemSimulationPath = 11;
constexpr std::int16_t kItemSimulation = 12;

// A reply under construction; an item the telegram refuses spoils it.
class ReplyBuilder {
public:
    // tmNew can fail. ok_ then starts false, every append is skipped and build returns none.
    explicit ReplyBuilder(const TelegramIds& request)
        : tm_(tmNew(request.sequence, kTmValue, request.command))
        , ok_(tm_ != nullptr)
    {
    }

    ReplyBuilder& word(std::int32_t value)
    {
        // Once an append fails, ok_ stays false and later appends short-circuit. A chain such as
        // word().text() therefore needs one check, at build.
        ok_ = ok_ && appendWord(tm_.get(), static_cast<std::uint16_t>(value));
        return *this;
    }

    ReplyBuilder& text(std::string_view value)
    {
        ok_ = ok_ && appendText(tm_.get(), value);
        return *this;
    }

    ReplyBuilder& block(const std::vector<std::uint8_t>& data)
    {
        ok_ = ok_ && appendBlock(tm_.get(), data.data(), static_cast<std::uint16_t>(data.size()));
        return *this;
    }

    ReplyBuilder& config(const ConfigItem& item)
    {
        ok_ = ok_ && appendConfigItem(tm_.get(), item);
        return *this;
    }

    TelegramPtr build()
    {
        if (ok_ && tmBuild(tm_.get()))
            return std::move(tm_);
        return nullptr;
    }

private:
    TelegramPtr tm_;
    bool ok_;
};

// A reply that cannot be built leaves the request not handled.
HandlingResult replied(ReplyBuilder& builder)
{
    TelegramPtr reply = builder.build();
    // An empty result means NotHandled with no reply, which the shell answers with the error
    // reply.
    if (!reply)
        return {};
    return {Handling::Handled, std::move(reply)};
}

// Pass-through items up to the end of the telegram. A half item at the end is
// dropped; an item that is there but does not read makes the request malformed.
bool readPassThroughItems(Telegram* request, std::vector<ConfigItem>& items)
{
    ConfigItem item;
    while (readConfigItem(request, item))
        items.push_back(item);
    // readConfigItem stops at the end of the telegram or at an item that does not read. Only the
    // "no item" error counts as a clean end.
    return tmGetLastError(request) == TM_ERR_NO_ITEM;
}

const char* textOrNone(const std::string& text)
{
    // Empty texts reach the handler as null, which textLength sends with length 0.
    return text.empty() ? nullptr : text.c_str();
}

}

RequestHandler::RequestHandler(HandlerDriver& driver, const ServiceConfig& config, StatusClock& clock)
    : driver_(driver)
    , config_(config)
    , clock_(clock)
{
}

HandlingResult RequestHandler::handleRequest(Telegram* request)
{
    TelegramIds ids;
    // A header that does not read, or a value other than kTmValue, leaves the request not handled.
    if (!tmGetHeader(request, &ids.sequence, &ids.value, &ids.command, nullptr) || ids.value != kTmValue)
        return {};
    const auto command = static_cast<std::int32_t>(ids.command);

    switch (command) {
    case FN_INIT:
        return init(request, ids);
    case FN_GETVERSION: {
        std::string version;
        const std::int16_t result = driver_.handlerGetVersion(version);
        return replied(ReplyBuilder(ids).word(result).text(version));
    }
    case FN_BREAK:
        return replied(ReplyBuilder(ids).word(driver_.handlerBreak()));
    case FN_END:
        // END's reply is kept even when build fails. Service still drops ownership for EndAnswered
        // and then answers a missing reply with the error reply.
        return {Handling::EndAnswered, ReplyBuilder(ids).word(driver_.handlerEnd()).build()};
    case FN_PASSSETCONFIG: {
        std::string name;
        std::string value;
        if (!readText(request, name, kConfigNameBytes) || !readText(request, value, kConfigTextBytes))
            return {};
        const bool accepted = driver_.handlerPassSetConfig(name, value);
        // The reply is a 0 followed by 1 or 0 for acceptance.
        return replied(ReplyBuilder(ids).word(0).word(accepted));
    }
    case FN_PASSGETCONFIG: {
        std::string name;
        if (!readText(request, name, kConfigNameBytes))
            return {};
        // A refused item still carries its name, with type 0 and value -1.
        ConfigItem item;
        item.number = -1;
        const bool accepted = driver_.handlerPassGetConfig(name, item);
        // The name is set after the call, so the reply echoes the requested name whatever the
        // handler answered.
        item.name = name;
        return replied(ReplyBuilder(ids).word(0).word(accepted).config(item));
    }
    case FN_NOTIFYCONFIG: {
        ConfigItem item;
        // An item that does not read is skipped. The reply is 0 whether or not the handler
        // accepted the item.
        if (readConfigItem(request, item))
            driver_.handlerNotifyConfig(passThroughItem(item));
        return replied(ReplyBuilder(ids).word(0));
    }
    case FN_GETPOWERSTATE: {
        const std::array<std::int16_t, 4> words = driver_.handlerGetPowerState();
        // word() casts to 16 bits, so a power word of -1 travels as 0xFFFF.
        return replied(ReplyBuilder(ids).word(0).word(words[0]).word(words[1]).word(words[2]).word(words[3]));
    }
    case FN_OPEN: {
        std::string text;
        if (!readText(request, text, kOpenTextBytes))
            return {};
        return opened(ids, driver_.handlerOpen(text));
    }
    default:
        break;
    }
    // A command that no case took is handled only when it lies between FN_CLOSE and FN_CONTROL.
    if (command < FN_CLOSE || command > FN_CONTROL)
        return {};
    // A block is read whole, whatever its length: the call gate refuses one
    // above 1024 bytes rather than passing a part of it.
    std::vector<std::uint8_t> data;
    if (ifhFunctionData(command) == 1 && !readBlock(request, data, kTmMaxLength))
        return {};
    return opened(ids, driver_.handlerEcuFunction(command, data));
}

HandlingResult RequestHandler::init(Telegram* request, const TelegramIds& ids)
{
    std::uint16_t version = 0;
    std::string text1;
    std::string text2;
    if (!readWord(request, version) || !readText(request, text1, kInitText1Bytes)
        || !readText(request, text2, kInitText2Bytes))
        return {};
    // A wrong version is answered before the pass-through items are read and without calling the
    // handler.
    if (version != kInitVersion)
        return {Handling::InitAnswered, ReplyBuilder(ids).word(resultCodeOf(IFH_WRONG_VERSION)).build()};

    std::vector<ConfigItem> items;
    if (!readPassThroughItems(request, items))
        return {};
    const std::int16_t result = driver_.handlerInit(textOrNone(text1), textOrNone(text2));
    // Pass-through items are sent only after a successful init, each through passThroughItem, and
    // their errors are ignored.
    if (result == 0) {
        for (const ConfigItem& item : items)
            driver_.handlerNotifyConfig(passThroughItem(item));
    }
    return {Handling::InitAnswered, ReplyBuilder(ids).word(result).build()};
}

HandlingResult RequestHandler::opened(const TelegramIds& ids, std::int16_t result)
{
    // Success returns Handled with no reply. Service then asks statusReply for the answer at once.
    if (result == 0)
        return {Handling::Handled, nullptr};
    // An immediate failure has the same shape as a status reply: result, status failed, error 0
    // and an empty block.
    return replied(ReplyBuilder(ids).word(result).word(IFH_STATUS_FAILED).word(0).block({}));
}

ConfigItem RequestHandler::passThroughItem(ConfigItem item) const
{
    // With IgnoreNotification set, numeric items 3, 4, 8, 10 and 12 get the configured values. The
    // trace and simulation paths are replaced whatever the setting.
    const bool ignore = config_.IgnoreNotification != 0;
    switch (item.type) {
    case CONFIG_INT16:
        if (ignore && item.id == kItemIfhTrace)
            item.number = config_.IfhTrace;
        else if (ignore && item.id == kItemSystemTraceIfh)
            item.number = config_.SystemTraceIfh;
        break;
    case CONFIG_INT32:
        if (ignore && item.id == kItemSimulation)
            item.number = config_.Simulation;
        else if (ignore && item.id == kItemUbattHandling)
            item.number = config_.UBattHandling;
        else if (ignore && item.id == kItemIgnitionHandling)
            item.number = config_.IgnitionHandling;
        break;
    case CONFIG_TEXT:
    case CONFIG_TEXT_35:
        if (item.id == kItemTracePath)
            item.text = config_.traceFolder;
        else if (item.id == kItemSimulationPath)
            item.text = config_.simulationFolder;
        break;
    default:
        break;
    }
    return item;
}

StatusOutcome RequestHandler::statusReply(const TelegramIds& request, TelegramPtr& reply)
{
    const std::chrono::milliseconds start = clock_.now();
    int status = IFH_STATUS_FAILED;
    std::int16_t result = driver_.handlerGetIfhStatus(status);
    // Example: the handler stays busy, each round pauses 10 ms, and at 500 ms Pending is returned.
    // The last pause is shortened, so at 495 ms waited it is 5 ms.
    while (result == 0 && status == IFH_STATUS_BUSY) {
        const std::chrono::milliseconds waited = clock_.now() - start;
        if (waited >= kStatusWait)
            return StatusOutcome::Pending;
        clock_.pause(std::min(kStatusPause, kStatusWait - waited));
        result = driver_.handlerGetIfhStatus(status);
    }

    std::int16_t error = 0;
    std::vector<std::uint8_t> data;
    // A refused or failed status call is reported as failed, with its result code and error 0.
    if (result != 0) {
        status = IFH_STATUS_FAILED;
    } else if (status == IFH_STATUS_DONE) {
        // On done, the result call's code replaces result. A failed result call leaves data empty,
        // because handlerGetResult clears it first.
        result = driver_.handlerGetResult(data);
    } else {
        // Failed, or a status the handler should not give: both as failed.
        status = IFH_STATUS_FAILED;
        error = driver_.handlerGetIfhError();
    }
    reply = ReplyBuilder(request).word(result).word(status).word(error).block(data).build();
    return reply ? StatusOutcome::Reply : StatusOutcome::Failed;
}

}
