/*
 * A simulated interface handler library. Each exported _dll entry point first records its call:
 * the call is counted, logged as an "event" or "event:detail" line, and written to the event file
 * when one is named. _dllCallIFH then answers by function code, using the behaviour parsed from
 * the request data. Functions from FN_OPEN to FN_CONTROL replace the current function, which later
 * status, error and result calls read. The test thread uses the sim functions to read the log,
 * wait for counts, release calls held at the gate and reset everything. All records and the gate
 * share one mutex and one condition variable.
 */
#include "Ifh32/telegram/IfhCall.h"
#include "outside/ifhsim/Behaviour.h"
#include "outside/ifhsim/SimControl.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A local interface handler without an interface: it answers every function
// as the request data tell it (Behaviour.h) and records what it was asked
// (SimControl.h). Built in three forms: complete, without the lock entry
// (SIM_WITHOUT_LOCK) and without the exit entry (SIM_WITHOUT_EXIT).
//
// Used by one caller thread at a time, like every interface handler; the
// records and the gate are also read by the test's own thread meanwhile.
namespace {

using Clock = std::chrono::steady_clock;
using ifh::IfhConfigRecord;
using ifh::IfhMessage;

// Answered with its terminating zero included, so the length is strlen plus one.
constexpr const char* kVersionText = "SIM interface handler 1.00";
// Battery and ignition voltage in mV, then two state words.
constexpr std::int16_t kPowerState[4] = {12000, 11800, 1, 0};

// The control-unit function started last.
struct Function {
    // Until this moment FN_GETIFHSTATUS reports 1 (busy); a delay of 0 makes the function ready at
    // once.
    Clock::time_point readyAt;
    // Once the function is ready, a nonzero value turns its status to 2, and FN_GETIFHERROR hands
    // the value itself back.
    std::int16_t fail = 0;
    // Empty unless the behaviour asked for an echo, in which case it holds a copy of the request
    // data; FN_GETRESULT answers it.
    std::vector<std::uint8_t> result;
};

// Guards the records and the gate; signalled when either changes.
std::mutex recordsMutex;
std::condition_variable recordsChanged;
// One newline-ended line per recorded event; status polls are counted but never logged here.
std::string events;
// What simEvents handed out last.
std::string eventsCopy;
// Every event is counted, status polls included.
std::map<std::string, unsigned> counts;
// Calls whose behaviour sets the gate block until simOpenGate sets this; simReset closes the gate
// again.
bool gateOpen = false;
Function current;
// Items are keyed by name. FN_PASSSETCONFIG stores them as text, FN_NOTIFYCONFIG keeps their own
// type, and FN_PASSGETCONFIG reads them back.
std::map<std::string, IfhConfigRecord> items;
// Answer data, valid until the next call.
std::vector<std::uint8_t> answerData;

// The file named by KIT_IFHSIM_EVENTS, opened at the first event and kept
// open until the library is unloaded, so that a call costs one write.
class EventFile {
public:
    EventFile()
    {
        // With the variable unset or empty, fd_ stays -1 and every append does nothing.
        const char* file = std::getenv("KIT_IFHSIM_EVENTS");
        if (file && *file)
            fd_ = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    }
    ~EventFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    // In one write, so that a reader never sees two lines mixed.
    void append(const std::string& line) const
    {
        if (fd_ >= 0)
            (void)!::write(fd_, line.data(), line.size());
    }

private:
    int fd_ = -1;
};

void appendToEventFile(const std::string& line)
{
    // Built on the first event and destroyed when the library is unloaded. Callers hold
    // recordsMutex, so lines are written one at a time.
    static const EventFile file;
    file.append(line);
}

// Counts the event and logs its line under the lock, then wakes every waiter, both simAwait and
// the gate.
void record(const std::string& event, const std::string& detail = {})
{
    {
        const std::lock_guard lock(recordsMutex);
        ++counts[event];
        if (event != ifh::ifhFunctionName(ifh::FN_GETIFHSTATUS)) {
            const std::string line = (detail.empty() ? event : event + ":" + detail) + '\n';
            events += line;
            appendToEventFile(line);
        }
    }
    // Notifies after the lock is released, so woken waiters can take the mutex at once.
    recordsChanged.notify_all();
}

// How often the event occurred; the caller holds the lock.
unsigned countOf(const char* event)
{
    // A null event is looked up as the empty name.
    const auto found = counts.find(event ? event : "");
    return found == counts.end() ? 0 : found->second;
}

void waitAtGate()
{
    std::unique_lock lock(recordsMutex);
    // The predicate rechecks the gate on every wake-up, because any recorded event also signals
    // this condition.
    recordsChanged.wait(lock, [] { return gateOpen; });
}

void answer(IfhMessage* output, const void* data, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Copies the data, so output->data stays valid after the call returns, until the next answer
    // overwrites answerData.
    answerData.assign(bytes, bytes + length);
    output->data = answerData.data();
    output->length = static_cast<std::uint16_t>(answerData.size());
}

std::string textOf(const IfhMessage* input)
{
    if (!input->data)
        return {};
    const auto* text = reinterpret_cast<const char*>(input->data);
    // strnlen stops at the message length, so data without a terminating zero gives at most length
    // characters.
    return std::string(text, strnlen(text, input->length));
}

std::string valueOf(const IfhConfigRecord& record)
{
    if (ifh::isConfigText(record.type))
        return ifh::configText(record);
    // Numeric values are shown as decimal text.
    return std::to_string(ifh::configNumber(record));
}

// Example: with delayMs 50 and fail 3, polls in the first 50 ms get 1; after that they get 2, and
// FN_GETIFHERROR gives 3.
int statusOfCurrent()
{
    if (Clock::now() < current.readyAt)
        return 1;
    return current.fail != 0 ? 2 : 0;
}

std::string detailOf(const IfhMessage* input)
{
    // The detail is "parameter:text" for FN_INIT and "name=value" for the config calls.
    // FN_PASSSETCONFIG's value is always read as text, matching how it is stored.
    switch (input->functionCode) {
    case ifh::FN_INIT:
        return std::to_string(input->parameter) + ":" + textOf(input);
    case ifh::FN_PASSSETCONFIG:
    case ifh::FN_NOTIFYCONFIG: {
        const IfhConfigRecord record = ifh::configRecordFrom(input->data, input->length);
        const std::string value = input->functionCode == ifh::FN_PASSSETCONFIG ? ifh::configText(record)
                                                                                : valueOf(record);
        return ifh::configName(record) + "=" + value;
    }
    default:
        return {};
    }
}

}

#define IFH_EXPORT extern "C" __attribute__((visibility("default")))

IFH_EXPORT std::uint16_t _dllStartupIFH(const char*, const char* interfaceName)
{
    // A null interface name is recorded as empty.
    record("startup", interfaceName ? interfaceName : "");
    return ifh::IFH_OK;
}

IFH_EXPORT std::uint16_t _dllShutdownIFH()
{
    record("shutdown");
    return ifh::IFH_OK;
}

IFH_EXPORT std::uint16_t _dllCheckIFH(std::uint16_t version)
{
    record("check", std::to_string(version));
    return version == ifh::kIfhInterfaceVersion ? ifh::IFH_OK : ifh::IFH_WRONG_VERSION;
}

// The call is recorded before the hold and the gate, so the test can see it with simAwait while it
// is still blocked. A behaviour error returns after the hold and gate but before the switch,
// leaving current and items untouched and the output empty.
IFH_EXPORT std::uint16_t _dllCallIFH(const IfhMessage* input, IfhMessage* output)
{
    *output = IfhMessage{input->functionCode, 0, 0, nullptr};
    const int code = input->functionCode;
    record(ifh::ifhFunctionName(code), detailOf(input));
    const ifhsim::Behaviour behaviour = ifhsim::parseBehaviour(input->data, input->length);
    if (behaviour.holdMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.holdMs));
    if (behaviour.gate)
        waitAtGate();
    if (behaviour.error != 0)
        return behaviour.error;

    switch (code) {
    case ifh::FN_GETVERSION:
        answer(output, kVersionText, std::strlen(kVersionText) + 1);
        break;
    case ifh::FN_GETIFHSTATUS:
        output->parameter = static_cast<std::int16_t>(statusOfCurrent());
        break;
    case ifh::FN_GETIFHERROR:
        output->parameter = current.fail;
        break;
    case ifh::FN_GETRESULT:
        answer(output, current.result.data(), current.result.size());
        break;
    case ifh::FN_PASSSETCONFIG: {
        IfhConfigRecord record = ifh::configRecordFrom(input->data, input->length);
        // The record is stored as text whatever type it came with.
        record.type = ifh::CONFIG_TEXT;
        items[ifh::configName(record)] = record;
        output->parameter = 1;
        break;
    }
    case ifh::FN_PASSGETCONFIG: {
        const IfhConfigRecord asked = ifh::configRecordFrom(input->data, input->length);
        const auto found = items.find(ifh::configName(asked));
        if (found != items.end()) {
            // Answers the whole stored record; parameter 1 marks it found, and it stays 0 when the
            // name is unknown.
            answer(output, &found->second, sizeof found->second);
            output->parameter = 1;
        }
        break;
    }
    case ifh::FN_NOTIFYCONFIG: {
        const IfhConfigRecord record = ifh::configRecordFrom(input->data, input->length);
        // Keeps the record's own type and leaves parameter 0.
        items[ifh::configName(record)] = record;
        break;
    }
    case ifh::FN_GETPOWERSTATE:
        answer(output, kPowerState, sizeof kPowerState);
        output->parameter = 1;
        break;
    default:
        // Codes in this range start a new function that replaces the current one; other unlisted
        // codes answer OK with no data.
        if (code >= ifh::FN_OPEN && code <= ifh::FN_CONTROL) {
            current.readyAt = Clock::now() + std::chrono::milliseconds(behaviour.delayMs);
            current.fail = behaviour.fail;
            current.result.clear();
            if (behaviour.echo && input->data)
                current.result.assign(input->data, input->data + input->length);
        }
        break;
    }
    return ifh::IFH_OK;
}

#ifndef SIM_WITHOUT_LOCK
// Always grants the lock.
IFH_EXPORT int _dllLockIFH()
{
    record("lock");
    return 1;
}
#endif

IFH_EXPORT void _dllUnlockIFH()
{
    record("unlock");
}

#ifndef SIM_WITHOUT_EXIT
IFH_EXPORT void _dllExitIFH()
{
    record("exit");
}
#endif

// Copies the log under the lock; the returned pointer stays valid until the next simEvents call.
SIM_EXPORT const char* simEvents()
{
    const std::lock_guard lock(recordsMutex);
    eventsCopy = events;
    return eventsCopy.c_str();
}

SIM_EXPORT unsigned simCount(const char* event)
{
    const std::lock_guard lock(recordsMutex);
    return countOf(event);
}

// Returns 1 as soon as the event's count reaches count, possibly at once, and 0 if timeoutMs
// passes first. Example: simAwait("lock", 2, 500) after two locks returns 1 without waiting.
SIM_EXPORT int simAwait(const char* event, unsigned count, unsigned timeoutMs)
{
    std::unique_lock lock(recordsMutex);
    return recordsChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return countOf(event) >= count; })
        ? 1
        : 0;
}

SIM_EXPORT void simOpenGate()
{
    {
        const std::lock_guard lock(recordsMutex);
        gateOpen = true;
    }
    recordsChanged.notify_all();
}

// Clears the records and closes the gate under the lock, then clears the function, items and
// answer data. Calls that are gated later block again.
SIM_EXPORT void simReset()
{
    {
        const std::lock_guard lock(recordsMutex);
        events.clear();
        counts.clear();
        gateOpen = false;
    }
    current = Function();
    items.clear();
    answerData.clear();
}
