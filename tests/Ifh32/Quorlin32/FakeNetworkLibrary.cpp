// A network library for the tests, without sockets: receives answer from a
// script, sends are captured. FAKE_STARTUP_RESULT sets what the start-up
// returns; FAKE_WITHOUT_IS_ALIVE leaves one entry out.
#include "FakeNetControl.h"
#include "Ifh32/telegram/ByteOrder.h"
#include "Ifh32/telegram/Telegram.h"
#include "abi/NmpApi.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One scripted receive: the script fields as queued, plus bytes, its own copy of the telegram, so
// the caller's buffer need not outlive queueReceive.
struct Outcome {
    FakeNetReceive script;
    Bytes bytes;
};

// Object handles count up from here, so the first created object gets 7 and the next 8, which is
// what the destroy entries in the call log show.
constexpr int kFirstHandle = 7;
// Offset of the 32-bit little-endian sequence in a telegram, used both to read it from the last
// sent request and to write it into a reply.
constexpr std::size_t kSequenceOffset = ifh::kTmSequenceOffset;

// Each logged entry point appends one entry ending in ';', so a test can search the whole call
// history as one string.
std::string calls;
std::deque<Outcome> receives;
std::deque<std::int16_t> connectResults;
std::deque<std::int16_t> sendResults;
std::int16_t connectedResult = 0;
// Called with the milliseconds each receive takes, so a test clock can advance; null means the
// time is not reported.
void (*clockHook)(int) = nullptr;
std::vector<Bytes> sentTelegrams;
int nextHandle = kFirstHandle;

void takeTime(int ms)
{
    if (clockHook)
        clockHook(ms);
}

// Pops the next scripted result; with none queued it gives 0, so unscripted connects and sends
// succeed.
std::int16_t next(std::deque<std::int16_t>& results)
{
    if (results.empty())
        return 0;
    const std::int16_t result = results.front();
    results.pop_front();
    return result;
}

// Gives 0 when nothing was sent yet or when the last telegram is too short to hold the four
// sequence bytes.
std::uint32_t lastSentSequence()
{
    if (sentTelegrams.empty() || sentTelegrams.back().size() < kSequenceOffset + 4)
        return 0;
    return ifh::getLe32(sentTelegrams.back().data() + kSequenceOffset);
}

// Puts every piece of shared state back to its start, including the handle counter and the clock
// hook.
void reset()
{
    calls.clear();
    receives.clear();
    connectResults.clear();
    sendResults.clear();
    connectedResult = 0;
    clockHook = nullptr;
    sentTelegrams.clear();
    nextHandle = kFirstHandle;
}

// Copies length bytes when bytes is set and keeps none otherwise; the stored script's pointer is
// cleared so nothing refers to the caller's memory.
void queueReceive(const FakeNetReceive* outcome)
{
    Outcome queued{*outcome, {}};
    if (outcome->bytes)
        queued.bytes.assign(outcome->bytes, outcome->bytes + outcome->length);
    queued.script.bytes = nullptr;
    receives.push_back(std::move(queued));
}

const std::uint8_t* sent(int index, std::uint16_t* length)
{
    // at() throws std::out_of_range for an index outside the captures; the returned pointer stays
    // valid until the next send or reset.
    const Bytes& telegram = sentTelegrams.at(static_cast<std::size_t>(index));
    *length = static_cast<std::uint16_t>(telegram.size());
    return telegram.data();
}

// Aggregate initialisation fills FakeNetControl in member order, so the lambdas must stay in the
// order of its members: queue connect and send results, set the connected result and the clock
// hook, then count and read captures.
const FakeNetControl control = {
    reset,
    queueReceive,
    [](std::int16_t result) { connectResults.push_back(result); },
    [](std::int16_t result) { sendResults.push_back(result); },
    [](std::int16_t result) { connectedResult = result; },
    [](void (*advance)(int)) { clockHook = advance; },
    [] { return static_cast<int>(sentTelegrams.size()); },
    sent,
    [] { return calls.c_str(); },
};

}

// C linkage and default visibility keep the name unmangled and exported, so dlsym can find it as
// "fakeNetControl".
extern "C" __attribute__((visibility("default"))) const FakeNetControl* fakeNetControl()
{
    return &control;
}

NMP_API std::int16_t __nmpStartupNetwork(int version, const char* protocol)
{
    calls += "startup " + std::to_string(version) + " " + protocol + ";";
    // The result comes from a build-time macro, so each build of this file can succeed or fail
    // start-up in its own way.
    return FAKE_STARTUP_RESULT;
}
NMP_API std::int16_t __nmpShutdownNetwork(int reserved)
{
    calls += "shutdown " + std::to_string(reserved) + ";";
    return 0;
}
NMP_API const char* __nmpGetErrorText(std::uint16_t) { return "fake"; }
NMP_API std::int16_t __nmpCreateObject(int* handle, const NmpObjectDescriptor* descriptor)
{
    calls += std::string("create ") + descriptor->objectName + ";";
    *handle = nextHandle++;
    return 0;
}
NMP_API std::int16_t __nmpDestroyObject(int handle)
{
    calls += "destroy " + std::to_string(handle) + ";";
    return 0;
}
NMP_API std::int16_t __nmpAcceptObject(int, int*, char*, std::uint16_t, int) { return 0; }
NMP_API std::int16_t __nmpConnect(int, const char* host, int timeoutMs)
{
    calls += std::string("connect ") + host + " " + std::to_string(timeoutMs) + ";";
    return next(connectResults);
}
// Stays at the set value for every call until reset, unlike connect and send results, which are
// used once each.
NMP_API std::int16_t __nmpIsConnected(int) { return connectedResult; }
#ifndef FAKE_WITHOUT_IS_ALIVE
NMP_API std::int16_t __nmpIsAlive(int, int) { return 0; }
#endif
NMP_API std::int16_t __nmpReceiveMsg(int, void* buffer, int timeoutMs)
{
    calls += "receive " + std::to_string(timeoutMs) + ";";
    // With nothing scripted, the whole timeout passes on the clock before the timeout code comes
    // back.
    if (receives.empty()) {
        takeTime(timeoutMs);
        return nmp::kTimeout;
    }
    Outcome& outcome = receives.front();
    // The scripted time passes whether the outcome is bytes or an error.
    takeTime(outcome.script.takesMs);
    std::int16_t result = outcome.script.error;
    // A negative error comes back as it is, and the buffer is left untouched.
    if (result >= 0) {
        // The sequence is patched on a copy, so an outcome that answers several receives starts
        // from its own bytes each time.
        Bytes bytes = outcome.bytes;
        // Example: if the last request sent carried sequence 5 and the delta is -1, the reply
        // carries 4; telegrams too short for the field go out unchanged.
        if (outcome.script.sequenceFromRequest && bytes.size() >= kSequenceOffset + 4) {
            ifh::putLe32(bytes.data() + kSequenceOffset,
                         lastSentSequence() + static_cast<std::uint32_t>(outcome.script.sequenceDelta));
        }
        // At most kTmMaxLength bytes are copied, and the returned length is that same copied
        // count.
        std::memcpy(buffer, bytes.data(), std::min(bytes.size(), ifh::kTmMaxLength));
        result = static_cast<std::int16_t>(std::min(bytes.size(), ifh::kTmMaxLength));
    }
    // times counts the receives one outcome answers: 3 serves three receives, while 1, 0 or less
    // serve just one.
    if (--outcome.script.times <= 0)
        receives.pop_front();
    return result;
}
NMP_API std::int16_t __nmpSendMsg(int, const void* bytes, std::uint16_t length)
{
    calls += "send " + std::to_string(length) + ";";
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    // Captured before the result is chosen, so a scripted send failure still shows up among the
    // sent telegrams.
    sentTelegrams.emplace_back(begin, begin + length);
    return next(sendResults);
}
NMP_API std::int16_t __nmpSendMsgPending(int, const void*, std::uint16_t) { return 0; }
NMP_API std::int16_t __nmpSendMsgReject(int, const void*, std::uint16_t) { return 0; }
NMP_API std::int16_t __nmpGetRemoteInfo(int, char*, std::uint16_t) { return 0; }
NMP_API std::int16_t __nmpTrace(int, const char* tag, const char* text, int)
{
    calls += std::string("trace ") + tag + " " + text + ";";
    return 0;
}
