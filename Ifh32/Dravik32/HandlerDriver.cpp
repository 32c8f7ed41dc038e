/*
 * Loads an interface handler library from one folder, binds its entry points and wraps each
 * interface function around them. Every public member function takes gate_. Start, stop and the
 * two queries wait for it, while the interface functions go through gated() and answer "in use" at
 * once when it is held. Inside the gate, each function goes through call(), which records the IFH
 * error in lastResult_, and then callHandler(), which checks the library, the lock and the data
 * before it uses the handler's call entry. mapHandlerResult and resultCodeOf turn IFH errors into
 * the result codes handed back.
 */
#include "Ifh32/Dravik32/HandlerDriver.h"

#include "platform/library/LibraryName.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace ifh {

namespace {

constexpr std::size_t kLibraryPartLength = 5;
// The version text travels in a text item of at most 81 bytes, zero included.
constexpr std::size_t kVersionBytes = 81;
// What an interface function answers while another call holds the gate.
constexpr std::int16_t kInUse = resultCodeOf(IFH_IN_USE);

std::uint16_t textLength(const char* text)
{
    // The length counts the terminating zero, so "ABC" is sent with length 4. A null text is sent
    // with length 0.
    return text ? static_cast<std::uint16_t>(std::strlen(text) + 1) : 0;
}

}

std::optional<std::string> handlerLibraryName(std::string_view interfaceName)
{
    // find gives npos when there is no ':', so min picks 5. "STD:OBD" gives "STD" and "ABCDEFGH"
    // gives "ABCDE". An empty name passes the loop and yields "X32.dll".
    std::string part(interfaceName.substr(0, std::min(interfaceName.find(':'), kLibraryPartLength)));
    for (char& c : part) {
        // isalnum and toupper are undefined for negative char values, so each byte goes through
        // unsigned char first.
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '_')
            return std::nullopt;
        c = static_cast<char>(std::toupper(byte));
    }
    return "X" + part + "32.dll";
}

HandlerDriver::HandlerDriver(std::filesystem::path libraryFolder)
    : libraryFolder_(std::move(libraryFolder))
{
}

std::int16_t HandlerDriver::handlerStart(const char* iniPath, const std::string& interfaceName)
{
    const std::lock_guard<std::mutex> gate(gate_);
    // Startup runs only after a successful load. A failed startup leaves the library loaded until
    // handlerStop unloads it.
    std::uint16_t error = handlerLoad(interfaceName);
    if (error == 0)
        error = handlerStartup(iniPath, interfaceName);
    return resultCodeOf(static_cast<std::int16_t>(error));
}

void HandlerDriver::handlerStop(bool withEnd)
{
    const std::lock_guard<std::mutex> gate(gate_);
    if (withEnd) {
        // end() is used instead of handlerEnd() because this function already holds gate_. gated()
        // would find the gate held and refuse the call.
        end();
        handlerShutdown();
    }
    handlerUnload();
}

bool HandlerDriver::isLoaded() const
{
    const std::lock_guard<std::mutex> gate(gate_);
    return library_.isLoaded();
}

bool HandlerDriver::isLocked() const
{
    const std::lock_guard<std::mutex> gate(gate_);
    return locked_;
}

std::uint16_t HandlerDriver::handlerLoad(const std::string& interfaceName)
{
    // Unloading first means a failed load leaves no library and empty entries. Later calls then
    // answer "handler missing".
    handlerUnload();
    const std::optional<std::string> windowsName = handlerLibraryName(interfaceName);
    // The name is checked in two steps: the Windows-style name is validated, then mapped to this
    // platform's file name. Either step can refuse it.
    const std::optional<std::string> fileName = windowsName ? kit::nativeLibraryFileName(*windowsName) : std::nullopt;
    if (!fileName || !library_.load(libraryFolder_ / *fileName))
        return IFH_HANDLER_MISSING;
    // Each entry is checked against null before it is used below. A handler lacking an entry point
    // answers IFH_HANDLER_MISSING for that function, except lock, which then grants.
    entries_ = bindIfhEntries([this](const char* name) { return library_.symbol(name); });
    return IFH_OK;
}

void HandlerDriver::handlerUnload()
{
    library_.unload();
    // The entries are cleared together with the library, so no pointer into an unloaded library is
    // ever called.
    entries_ = IfhEntries{};
}

std::uint16_t HandlerDriver::handlerStartup(const char* iniPath, const std::string& interfaceName)
{
    if (!entries_.startup)
        return IFH_HANDLER_MISSING;
    return entries_.startup(iniPath, interfaceName.c_str());
}

void HandlerDriver::handlerShutdown()
{
    if (entries_.shutdown)
        entries_.shutdown();
}

std::uint16_t HandlerDriver::handlerCheck(std::uint16_t version)
{
    if (!entries_.check)
        return IFH_HANDLER_MISSING;
    return entries_.check(version);
}

int HandlerDriver::handlerLock()
{
    // locked_ is set before the handler is asked. handlerInit clears it again when the lock is
    // refused.
    locked_ = true;
    return entries_.lock ? entries_.lock() : 1;
}

void HandlerDriver::handlerUnlock()
{
    locked_ = false;
    if (entries_.unlock)
        entries_.unlock();
}

std::uint16_t HandlerDriver::handlerCallGate(const IfhMessage& input, IfhMessage& output)
{
    // The output is preset to echo the function code and input data with a zero parameter and
    // length. A call refused by the gate therefore still leaves a defined output.
    output = IfhMessage{input.functionCode, 0, 0, input.data};
    return gated<std::uint16_t>(IFH_IN_USE, [&] { return callHandler(input, output); });
}

std::uint16_t HandlerDriver::callHandler(const IfhMessage& input, IfhMessage& output)
{
    // The early returns below leave this echoed output in place.
    output = IfhMessage{input.functionCode, 0, 0, input.data};
    if (!library_.isLoaded())
        return IFH_HANDLER_MISSING;
    if (!locked_)
        return IFH_NOT_LOCKED;
    if (input.length > kIfhMaxData || (input.length != 0 && !input.data))
        return IFH_DATA_TOO_LONG;
    if (!entries_.call || !entries_.exit)
        return IFH_HANDLER_MISSING;
    const std::uint16_t error = entries_.call(&input, &output);
    // The exit entry runs after END whatever error the call returned. That is why both the call
    // and exit entries must be present before any call.
    if (input.functionCode == FN_END)
        entries_.exit();
    return error;
}

std::uint16_t HandlerDriver::call(std::int16_t code, std::int16_t parameter, const void* data, std::uint16_t length,
                                  IfhMessage& output)
{
    const IfhMessage input{code, parameter, length, static_cast<const std::uint8_t*>(data)};
    // Every handler call passes here, so lastResult_ always holds the most recent IFH error. The
    // status, error and result queries read it to answer an earlier failure without asking the
    // handler.
    lastResult_ = callHandler(input, output);
    return lastResult_;
}

std::int16_t HandlerDriver::lastResultCode() const
{
    return resultCodeOf(static_cast<std::int16_t>(lastResult_));
}

std::int16_t HandlerDriver::handlerInit(const char* text1, const char* text2)
{
    return gated(kInUse, [&] {
        // A refused lock leaves locked_ set by handlerLock, so it is cleared again. The refusal is
        // reported as "in use".
        if (!handlerLock()) {
            handlerUnlock();
            return kInUse;
        }
        // Check, INIT 1 and INIT 2 run in that order, each only after the previous one gave error
        // 0 and parameter 0. For example, if INIT 1 answers parameter 5, INIT 2 is skipped and
        // mapHandlerResult gets (0, 5).
        std::uint16_t error = handlerCheck(kIfhInterfaceVersion);
        std::int16_t parameter = 0;
        if (error == 0) {
            IfhMessage output;
            error = call(FN_INIT, 1, text1, textLength(text1), output);
            parameter = output.parameter;
            if (error == 0 && parameter == 0) {
                error = call(FN_INIT, 2, text2, textLength(text2), output);
                parameter = output.parameter;
            }
        }
        const std::int16_t result = mapHandlerResult(error, parameter);
        // On success the handler stays locked. callHandler requires this for every later function
        // until END unlocks it.
        if (result != 0)
            handlerUnlock();
        return result;
    });
}

std::int16_t HandlerDriver::handlerGetVersion(std::string& version)
{
    version.clear();
    return gated(kInUse, [&] {
        IfhMessage output;
        const std::uint16_t error = call(FN_GETVERSION, output);
        if (error == 0 && output.data) {
            const auto* text = reinterpret_cast<const char*>(output.data);
            // At most output.length bytes and at most 80 are read, stopping at a zero. An 81-byte
            // answer without a zero keeps 80 characters.
            const std::size_t room = std::min<std::size_t>(output.length, kVersionBytes - 1);
            version.assign(text, strnlen(text, room));
        }
        return mapHandlerResult(error, 0);
    });
}

std::int16_t HandlerDriver::handlerBreak()
{
    return gated(kInUse, [&] {
        IfhMessage output;
        return mapHandlerResult(call(FN_BREAK, output), 0);
    });
}

std::int16_t HandlerDriver::handlerEnd()
{
    return gated(kInUse, [&] { return end(); });
}

std::int16_t HandlerDriver::end()
{
    IfhMessage output;
    std::uint16_t error = call(FN_END, output);
    if (error == IFH_NOT_LOCKED)
        error = 0;
    handlerUnlock();
    return mapHandlerResult(error, 0);
}

std::int16_t HandlerDriver::handlerGetIfhStatus(int& status)
{
    status = IFH_STATUS_FAILED;
    return gated(kInUse, [&] {
        // After a failed call the stored code comes back and the handler is not asked, so status
        // stays failed. A failing status call itself also becomes the stored code that the next
        // query returns.
        if (lastResult_ != 0)
            return lastResultCode();
        IfhMessage output;
        const std::uint16_t error = call(FN_GETIFHSTATUS, output);
        if (error == 0)
            status = output.parameter;
        return mapHandlerResult(error, 0);
    });
}

std::int16_t HandlerDriver::handlerGetIfhError()
{
    return gated(kInUse, [&] {
        if (lastResult_ != 0)
            return lastResultCode();
        IfhMessage output;
        const std::uint16_t error = call(FN_GETIFHERROR, output);
        // Unlike the other functions, the handler's reported parameter goes to mapHandlerResult
        // here, not 0.
        return mapHandlerResult(error, output.parameter);
    });
}

std::int16_t HandlerDriver::handlerGetResult(std::vector<std::uint8_t>& data)
{
    data.clear();
    return gated(kInUse, [&] {
        if (lastResult_ != 0)
            return lastResultCode();
        IfhMessage output;
        const std::uint16_t error = call(FN_GETRESULT, output);
        if (error == 0 && output.data)
            data.assign(output.data, output.data + std::min<std::size_t>(output.length, kIfhMaxData));
        return mapHandlerResult(error, 0);
    });
}

std::int16_t HandlerDriver::handlerOpen(const std::string& text)
{
    return gated(kInUse, [&] {
        IfhMessage output;
        // The length counts the zero and is capped at 0xFFFF. A 2000-character text is sent with
        // length 2001, which callHandler refuses as above 1024.
        const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(text.size() + 1, 0xFFFF));
        return mapHandlerResult(call(FN_OPEN, 0, text.c_str(), length, output), 0);
    });
}

std::int16_t HandlerDriver::handlerEcuFunction(int code, const std::vector<std::uint8_t>& data)
{
    return gated(kInUse, [&] {
        IfhMessage output;
        // Data and length travel only when ifhFunctionData marks the code as carrying a block;
        // otherwise null and 0 are sent.
        const bool withData = ifhFunctionData(code) == 1;
        const auto length = static_cast<std::uint16_t>(withData ? std::min<std::size_t>(data.size(), 0xFFFF) : 0);
        return mapHandlerResult(
            call(static_cast<std::int16_t>(code), 0, withData ? data.data() : nullptr, length, output), 0);
    });
}

bool HandlerDriver::handlerPassSetConfig(const std::string& name, const std::string& value)
{
    return gated(false, [&] {
        // The record is zero-initialised, so bytes not set by name or text are zero.
        IfhConfigRecord record{};
        setConfigName(record, name);
        setConfigText(record, value);
        IfhMessage output;
        const std::uint16_t error = call(FN_PASSSETCONFIG, 0, &record, sizeof record, output);
        // The item counts as accepted only when the call succeeded and the handler answered a
        // non-zero parameter.
        return error == 0 && output.parameter != 0;
    });
}

bool HandlerDriver::handlerPassGetConfig(const std::string& name, ConfigItem& item)
{
    return gated(false, [&] {
        IfhConfigRecord record{};
        setConfigName(record, name);
        IfhMessage output;
        const std::uint16_t error = call(FN_PASSGETCONFIG, 0, &record, sizeof record, output);
        if (error != 0 || output.parameter == 0)
            return false;
        item = toConfigItem(configRecordFrom(output.data, output.length));
        return true;
    });
}

std::uint16_t HandlerDriver::handlerNotifyConfig(const ConfigItem& item)
{
    return gated<std::uint16_t>(IFH_IN_USE, [&] {
        IfhConfigRecord record = toConfigRecord(item);
        // Any type other than text, 16-bit or 32-bit number is sent as a text item carrying a
        // placeholder.
        if (!isConfigText(record.type) && record.type != CONFIG_INT16 && record.type != CONFIG_INT32) {
            record.type = CONFIG_TEXT_35;
            setConfigText(record, ">>>> undefined <<<<");
        }
        IfhMessage output;
        return call(FN_NOTIFYCONFIG, 0, &record, sizeof record, output);
    });
}

std::array<std::int16_t, 4> HandlerDriver::handlerGetPowerState()
{
    // The four words are preset to -1, so a refused call, a failed call, a zero parameter or an
    // answer under 8 bytes all give four -1.
    std::array<std::int16_t, 4> words{-1, -1, -1, -1};
    return gated(words, [&] {
        IfhMessage output;
        const std::uint16_t error = call(FN_GETPOWERSTATE, output);
        if (error == 0 && output.parameter != 0 && output.data && output.length >= sizeof words)
            std::memcpy(words.data(), output.data, sizeof words);
        return words;
    });
}

}
