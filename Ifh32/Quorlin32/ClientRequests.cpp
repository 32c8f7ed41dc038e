/*
 * Turns each runtime interface call into work against the remote service. A few functions are
 * answered locally, the synchronous ones go through exchange (newRequest, send, receiveReply, then
 * the reply check), and the control-unit functions only send their request through startAsync. The
 * status polls in pollStatus then wait for that answer, collect stores it in answer_, and
 * getResult and getIfhError read it from there. sequence_, last_, budget_ and answer_ are shared
 * by all of these paths. INIT comes in two calls: parameter 1 stores the first text, and only
 * parameter 2 contacts the service.
 */
#include "Ifh32/Quorlin32/ClientRequests.h"

#include "Ifh32/Quorlin32/CallInput.h"
#include "Ifh32/Quorlin32/NetErrors.h"
#include "Ifh32/telegram/TelegramItems.h"

#include <algorithm>
#include <cstring>

namespace quorlin {

namespace {

// Result word of an INIT that remoteInit answers by dropping the link.
constexpr std::int16_t kInUse = 39;
// Network error -15: the service closed the connection; INIT tries once more.
constexpr std::int16_t kConnectionClosed = 164;

// Passed to send in place of a time-out, so a synchronous request leaves a poll budget of 0.
constexpr int kSynchronous = -1;
constexpr int kInitAttempts = 2;
constexpr std::uint16_t kInitVersion = 1;
// The longest version text taken, its zero byte included.
constexpr std::uint16_t kVersionBytes = 81;
// Time-out for every control-unit function not listed in asyncTimeout.
constexpr int kControlUnitTimeoutMs = 2000;

// The reply belongs to the function, or is the service's error reply.
bool answers(ifh::Telegram* reply, std::uint32_t command)
{
    std::uint32_t value = 0;
    std::uint32_t replied = 0;
    // The header's value must be kTmValue, and its command must be either the one asked for or the
    // service's error command.
    return ifh::tmGetHeader(reply, nullptr, &value, &replied, nullptr) && value == ifh::kTmValue
        && (replied == command || replied == ifh::kTmErrorCommand);
}

// How long the service may take over a control-unit function.
int asyncTimeout(std::int16_t functionCode, const ClientConfig& config)
{
    // OPEN gives 0 ms, so its budget comes from the receive time-out alone; the listed functions
    // use the configured function time-out.
    switch (functionCode) {
    case ifh::FN_OPEN:
        return 0;
    case ifh::FN_SETECUCOMM:
    case ifh::FN_SENDECUTEL:
    case ifh::FN_SENDECUTELFREQUENT:
    case ifh::FN_REQUESTECUTELFREQUENT:
    case ifh::FN_WAITFORINTERFACETEL:
    case ifh::FN_CONTROL:
        return config.timeoutFunction;
    default:
        return kControlUnitTimeoutMs;
    }
}

}

ClientRequests::ClientRequests(ServiceLink& link, ClientConfig& config, std::function<std::string()> hostReader)
    : link_(link)
    , config_(config)
    , hostReader_(std::move(hostReader))
{
}

// The three functions that return 0 at once never reach the service. BREAK and END carry no items,
// and their reply is read only for its result word.
std::int16_t ClientRequests::run(const ifh::IfhMessage& input, ifh::IfhMessage& output)
{
    ifh::TelegramPtr reply;
    switch (input.functionCode) {
    case ifh::FN_COMPATIBILITY:
    case ifh::FN_TRACE:
    case ifh::FN_INVALIDATEFILES:
        return 0;
    case ifh::FN_INIT:
        return init(input, output);
    case ifh::FN_GETVERSION:
        return getVersion(output);
    case ifh::FN_GETIFHSTATUS:
        return pollStatus(output);
    case ifh::FN_GETIFHERROR:
        return getIfhError(output);
    case ifh::FN_GETRESULT:
        return getResult(output);
    case ifh::FN_BREAK:
    case ifh::FN_END:
        return exchange(input.functionCode, nullptr, reply);
    case ifh::FN_PASSSETCONFIG:
        return passSetConfig(input, output);
    case ifh::FN_PASSGETCONFIG:
        return passGetConfig(input, output);
    case ifh::FN_NOTIFYCONFIG:
        return notifyConfig(input);
    case ifh::FN_GETPOWERSTATE:
        return getPowerState(output);
    default:
        // Any code between OPEN and CONTROL that is not handled above is a control-unit function;
        // every other code fails.
        if (input.functionCode >= ifh::FN_OPEN && input.functionCode <= ifh::FN_CONTROL)
            return startAsync(input);
        return kGeneralFailure;
    }
}

ifh::TelegramPtr ClientRequests::newRequest(std::int16_t functionCode, const AddItems& addItems)
{
    // tmNew takes the next sequence and fills last_, whose sequence and command are later used to
    // match the reply. sequence_ increases on every request, including one that fails to build.
    ifh::TelegramPtr request(ifh::tmNew(sequence_++, ifh::kTmValue, static_cast<std::uint32_t>(functionCode), &last_));
    // A null request, a failing item appender or a failing build all give no request; a null
    // addItems adds nothing.
    if (!request || (addItems && !addItems(request.get())) || !ifh::tmBuild(request.get()))
        return nullptr;
    return request;
}

std::int16_t ClientRequests::send(std::int16_t functionCode, ifh::TelegramPtr request, int timeoutMs)
{
    // Sets the number of one-second polls allowed. For example, 2000 ms plus a 5000 ms receive
    // time-out gives 7000/1000 + 1 = 8 polls; a negative (synchronous) time-out gives 0.
    budget_ = timeoutMs >= 0 ? (timeoutMs + config_.timeoutReceive) / 1000 + 1 : 0;
    return link_.send(functionCode, request.get());
}

Received ClientRequests::receiveReply()
{
    Received received = link_.receive(last_.sequence, config_.timeoutReceive);
    // A reply that never arrived leaves the link in doubt, so it is dropped here for every
    // synchronous caller.
    if (received.timedOut)
        link_.dropAfterFailure();
    return received;
}

std::int16_t ClientRequests::exchange(std::int16_t functionCode, const AddItems& addItems, ifh::TelegramPtr& reply)
{
    ifh::TelegramPtr request = newRequest(functionCode, addItems);
    if (!request)
        return kGeneralFailure;
    // Both a failed send and a failed receive return their network result unchanged; only a reply
    // that cannot be read becomes kGeneralFailure.
    const std::int16_t sent = send(functionCode, std::move(request), kSynchronous);
    if (sent != 0)
        return sent;
    Received received = receiveReply();
    if (received.result != 0)
        return received.result;
    std::uint16_t result = 0;
    // The result word is read here, so callers continue reading from the item that follows it.
    if (!answers(received.reply.get(), static_cast<std::uint32_t>(functionCode))
        || !ifh::readWord(received.reply.get(), result))
        return kGeneralFailure;
    // reply is set only on this path; on every error it stays as the caller passed it.
    reply = std::move(received.reply);
    return static_cast<std::int16_t>(result);
}

std::int16_t ClientRequests::init(const ifh::IfhMessage& input, ifh::IfhMessage& output)
{
    // Parameter 1 only stores the first text, so it must come before parameter 2. Any other
    // parameter succeeds without doing anything.
    output.parameter = 0;
    if (input.parameter == 1) {
        const auto text = callLeadingText(input, 1);
        if (!text)
            return kResultBadData;
        text1_ = *text;
        return 0;
    }
    if (input.parameter == 2) {
        // The second text is read with 8 in place of 1 and is sent together with the first in
        // remoteInit.
        const auto text = callLeadingText(input, 8);
        if (!text)
            return kResultBadData;
        text2_ = *text;
        return remoteInit();
    }
    return 0;
}

std::int16_t ClientRequests::remoteInit()
{
    // The host is read again on each INIT. A lost link, or a host that differs in more than letter
    // case, asks for a new connection before anything is sent.
    const std::string keptHost = config_.remoteHost;
    config_.remoteHost = hostReader_();
    if (link_.isLost() || !equalsIgnoringCase(keptHost, config_.remoteHost))
        link_.requestReconnect();

    Received received;
    for (int attempt = 0; attempt < kInitAttempts; ++attempt) {
        // Each attempt starts over at sequence 0.
        sequence_ = 0;
        // Checked again on each attempt. When the link still owes the service its configuration,
        // the changed pass-through rows travel inside the INIT.
        const bool carryConfig = link_.resendPending() || link_.reconnectRequested();
        ifh::TelegramPtr request = newRequest(ifh::FN_INIT, [&](ifh::Telegram* tm) {
            if (!ifh::appendWord(tm, kInitVersion) || !ifh::appendText(tm, text1_) || !ifh::appendText(tm, text2_))
                return false;
            if (carryConfig) {
                for (const ifh::ConfigItem& item : passConfig_.changedItems()) {
                    if (!ifh::appendConfigItem(tm, item))
                        return false;
                }
            }
            return true;
        });
        if (!request)
            return kGeneralFailure;
        std::int16_t result = send(ifh::FN_INIT, std::move(request), kSynchronous);
        // A failed send skips the receive, and that send result is then handled like a receive
        // result.
        if (result == 0) {
            received = receiveReply();
            result = received.result;
        }
        if (result == 0)
            break;
        // Only a closed connection earns the second attempt. When both attempts end that way, the
        // loop finishes without a break and the reply checks below decide the result.
        if (result != kConnectionClosed)
            return result;
    }

    std::uint16_t word = 0;
    if (!received.reply || !answers(received.reply.get(), ifh::FN_INIT) || !ifh::readWord(received.reply.get(), word))
        return kGeneralFailure;
    const auto result = static_cast<std::int16_t>(word);
    // Only an INIT that the service took has passed the changed rows on.
    if (result == 0)
        link_.clearResend();
    // The service's in-use answer drops the link, so the next INIT connects again.
    if (result == kInUse)
        link_.drop();
    return result;
}

std::int16_t ClientRequests::getVersion(ifh::IfhMessage& output)
{
    output.parameter = 0;
    ifh::TelegramPtr reply;
    std::int16_t result =
        exchange(ifh::FN_GETVERSION, [](ifh::Telegram* tm) { return ifh::appendWord(tm, kVersionBytes); }, reply);
    std::string text;
    if (result == 0 && !ifh::readText(reply.get(), text, kVersionBytes))
        result = kGeneralFailure;
    // On any failure the output is an empty text of length 1, so the runtime always gets a
    // terminated string.
    if (result != 0)
        text.clear();
    // version_ holds 81 chars, so at most 80 are kept and the zero byte follows them.
    text.resize(std::min(text.size(), version_.size() - 1));
    std::memcpy(version_.data(), text.c_str(), text.size() + 1);
    output.data = reinterpret_cast<const std::uint8_t*>(version_.data());
    output.length = static_cast<std::uint16_t>(text.size() + 1);
    return result;
}

std::int16_t ClientRequests::passSetConfig(const ifh::IfhMessage& input, ifh::IfhMessage& output)
{
    const auto record = callRecord(input, RecordFields::NameAndText);
    if (!record)
        return kResultBadData;
    const std::string name = ifh::configName(*record);
    const std::string value = ifh::configText(*record);
    // The setting is stored locally before the exchange, so it is kept even when the send fails
    // and can travel with a later INIT.
    passConfig_.storeSetting(name, value);
    ifh::TelegramPtr reply;
    std::int16_t result = exchange(ifh::FN_PASSSETCONFIG, [&](ifh::Telegram* tm) {
        return ifh::appendText(tm, name) && ifh::appendText(tm, value);
    }, reply);
    std::uint16_t accepted = 0;
    if (result == 0 && !ifh::readWord(reply.get(), accepted))
        result = kGeneralFailure;
    // parameter carries the service's accepted word only on success; on failure it is 0.
    output.parameter = result == 0 ? static_cast<std::int16_t>(accepted) : 0;
    return result;
}

std::int16_t ClientRequests::passGetConfig(const ifh::IfhMessage& input, ifh::IfhMessage& output)
{
    const auto record = callRecord(input, RecordFields::Name);
    if (!record)
        return kResultBadData;
    const std::string name = ifh::configName(*record);
    ifh::TelegramPtr reply;
    std::int16_t result =
        exchange(ifh::FN_PASSGETCONFIG, [&](ifh::Telegram* tm) { return ifh::appendText(tm, name); }, reply);
    std::uint16_t accepted = 0;
    ifh::ConfigItem item;
    // The reply must hold the accepted word followed by the configuration item; if either is
    // missing the call fails.
    if (result == 0 && !(ifh::readWord(reply.get(), accepted) && ifh::readConfigItem(reply.get(), item)))
        result = kGeneralFailure;
    output.parameter = result == 0 ? static_cast<std::int16_t>(accepted) : 0;
    if (result != 0)
        return result;
    const ifh::IfhConfigRecord answered = ifh::toConfigRecord(item);
    // The record is copied into result_, which stays valid until the next call.
    std::memcpy(result_.data(), &answered, sizeof answered);
    output.data = result_.data();
    output.length = sizeof answered;
    return 0;
}

std::int16_t ClientRequests::notifyConfig(const ifh::IfhMessage& input)
{
    const auto record = callRecord(input, RecordFields::TypedValue);
    if (!record)
        return kResultBadData;
    // Only the pass-through items go to the service.
    if (!passConfig_.storeNotification(*record))
        return 0;
    ifh::TelegramPtr reply;
    return exchange(ifh::FN_NOTIFYCONFIG, [&](ifh::Telegram* tm) {
        return ifh::appendConfigItem(tm, ifh::toConfigItem(*record));
    }, reply);
}

std::int16_t ClientRequests::getPowerState(ifh::IfhMessage& output)
{
    ifh::TelegramPtr reply;
    std::int16_t result = exchange(ifh::FN_GETPOWERSTATE, nullptr, reply);
    // Words that were not delivered read -1.
    std::array<std::uint16_t, 4> words;
    // Starts as all ones, so on any failure the runtime reads -1 in all four words.
    words.fill(0xFFFF);
    if (result == 0) {
        std::array<std::uint16_t, 4> delivered{};
        for (std::uint16_t& word : delivered) {
            if (!ifh::readWord(reply.get(), word))
                result = kGeneralFailure;
        }
        // Values are taken only when all four words were read, never a mix of read words and -1.
        if (result == 0)
            words = delivered;
    }
    std::memcpy(result_.data(), words.data(), sizeof words);
    output.data = result_.data();
    output.length = sizeof words;
    return result;
}

std::int16_t ClientRequests::startAsync(const ifh::IfhMessage& input)
{
    // Clears the previous answer before sending, so the polls cannot report the last function's
    // answer.
    answer_ = Answer{};
    const std::int16_t code = input.functionCode;
    AddItems addItems;
    if (code == ifh::FN_OPEN) {
        const auto text = callText(input);
        if (!text)
            return refuse(kResultBadData);
        // The OPEN text is copied into the lambda. Functions whose function data is not 1 send no
        // items.
        addItems = [text = *text](ifh::Telegram* tm) { return ifh::appendText(tm, text); };
    } else if (ifh::ifhFunctionData(code) == 1) {
        if (!callDataFits(input))
            return refuse(kResultBadData);
        // The lambda holds a reference to input; this is enough because newRequest runs it before
        // startAsync returns.
        addItems = [&input](ifh::Telegram* tm) { return ifh::appendBlock(tm, input.data, input.length); };
    }
    ifh::TelegramPtr request = newRequest(code, addItems);
    if (!request)
        return refuse(kGeneralFailure);
    // A successful send returns 0 with answer_ still unanswered, which leaves the rest to
    // pollStatus.
    return send(code, std::move(request), asyncTimeout(code, config_));
}

std::int16_t ClientRequests::refuse(std::int16_t result)
{
    // With budget 0 and an answer already set, the next poll returns the refusal without waiting.
    budget_ = 0;
    answer_.answered = true;
    answer_.result = result;
    answer_.status = ifh::IFH_STATUS_FAILED;
    return result;
}

std::int16_t ClientRequests::pollStatus(ifh::IfhMessage& output)
{
    if (answer_.answered) {
        // A nonzero result always shows as FAILED, whatever status was stored.
        output.parameter = answer_.result != 0 ? std::int16_t{ifh::IFH_STATUS_FAILED} : answer_.status;
        return answer_.result;
    }
    // Each poll waits at most kPollWaitMs for the reply that matches last_.sequence.
    Received received = link_.receive(last_.sequence, kPollWaitMs);
    if (received.timedOut) {
        // Counts the timed-out polls down. With a budget of 8, seven report BUSY and the eighth
        // drops the link and reports FAILED with the receive result.
        if (--budget_ > 0) {
            output.parameter = ifh::IFH_STATUS_BUSY;
            return 0;
        }
        link_.dropAfterFailure();
        output.parameter = ifh::IFH_STATUS_FAILED;
        return received.result;
    }
    if (received.result != 0) {
        output.parameter = ifh::IFH_STATUS_FAILED;
        return received.result;
    }
    // A reply that belongs to a different function fails this poll but leaves answer_ unanswered,
    // so the next poll waits again.
    if (!answers(received.reply.get(), last_.command))
        return kGeneralFailure;
    collect(received.reply.get());
    output.parameter = answer_.status;
    return answer_.result;
}

void ClientRequests::collect(ifh::Telegram* reply)
{
    // Starts from a FAILED answer, so every early return leaves the answer failed.
    answer_ = Answer{};
    answer_.answered = true;
    answer_.status = ifh::IFH_STATUS_FAILED;
    std::uint16_t result = 0;
    if (!ifh::readWord(reply, result)) {
        answer_.result = kGeneralFailure;
        return;
    }
    answer_.result = static_cast<std::int16_t>(result);
    // A nonzero result word ends the reply; status, error and data follow only a 0.
    if (result != 0)
        return;
    std::uint16_t status = 0;
    std::uint16_t error = 0;
    std::vector<std::uint8_t> data;
    // A status other than done or failed would leave the runtime polling an
    // answer that never changes.
    if (!ifh::readWord(reply, status) || !ifh::readWord(reply, error) || !ifh::readBlock(reply, data, ifh::kIfhMaxData)
        || (status != ifh::IFH_STATUS_DONE && status != ifh::IFH_STATUS_FAILED)) {
        answer_.result = kGeneralFailure;
        return;
    }
    answer_.status = static_cast<std::int16_t>(status);
    answer_.error = static_cast<std::int16_t>(error);
    // The data is bounded by kIfhMaxData when it is read, so getResult's copy fits result_.
    answer_.data = std::move(data);
}

std::int16_t ClientRequests::getIfhError(ifh::IfhMessage& output) const
{
    if (!answer_.answered)
        output.parameter = 0;
    else
        output.parameter = ifh::callIfhError(answer_.result != 0 ? answer_.result : answer_.error);
    return 0;
}

std::int16_t ClientRequests::getResult(ifh::IfhMessage& output)
{
    if (!answer_.answered)
        return kGeneralFailure;
    // A failed answer returns its result with no data; with result 0 and status FAILED this is 0
    // with the output left unchanged.
    if (answer_.result != 0 || answer_.status == ifh::IFH_STATUS_FAILED)
        return answer_.result;
    // The output points into result_ and stays valid until the next call overwrites it.
    std::copy(answer_.data.begin(), answer_.data.end(), result_.begin());
    output.data = result_.data();
    output.length = static_cast<std::uint16_t>(answer_.data.size());
    return 0;
}

}
