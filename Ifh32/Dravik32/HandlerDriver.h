#pragma once

#include "Ifh32/telegram/IfhCall.h"
#include "Ifh32/telegram/TelegramItems.h"
#include "platform/library/SharedLibrary.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Drives the local interface handler through its seven entry points: loads
// and unloads the library, keeps it locked while a client works with it, and
// wraps each interface function. Wrappers return result codes (IFH error + 9).
namespace ifh {

// The handler's Windows file name for an interface: "X", the interface name up
// to its first ":" cut to five characters and upper-cased, "32.dll"; so
// "STD:OBD" gives "XSTD32.dll". None when that part holds anything but letters,
// digits and underscores: the name comes from a file and must not reach
// outside the service's folder.
std::optional<std::string> handlerLibraryName(std::string_view interfaceName);

// One call of the handler at a time, whatever thread the host calls on: every
// operation holds the gate while it runs and keeps the handler's state (the
// library, the locked flag, the last result) to itself. An interface function
// that finds the gate held is refused with result 39 (IFH error 30, in use)
// and changes nothing; start and stop wait until the running call is done.
class HandlerDriver {
public:
    // Handler libraries are loaded only from this folder (the service's own).
    explicit HandlerDriver(std::filesystem::path libraryFolder);

    // Load, then start-up; a result code.
    std::int16_t handlerStart(const char* iniPath, const std::string& interfaceName);
    // With end set: END (reaching the handler only while it is locked) and
    // shutdown; then unload.
    void handlerStop(bool withEnd);

    // One call of the handler: IFH error 28 without library or call and exit
    // entries, 19 while not locked, 32 for data above 1024 bytes or a length
    // without data, 30 while another call runs.
    std::uint16_t handlerCallGate(const IfhMessage& input, IfhMessage& output);

    // Lock, check, INIT 1 and INIT 2; unlocked again on any failure.
    std::int16_t handlerInit(const char* text1, const char* text2);
    // At most 80 characters of the handler's answer.
    std::int16_t handlerGetVersion(std::string& version);
    std::int16_t handlerBreak();
    // "Not locked" counts as success; the handler is unlocked after it.
    std::int16_t handlerEnd();
    // Status 0 done, 1 busy, 2 failed (also after any failed call).
    std::int16_t handlerGetIfhStatus(int& status);
    std::int16_t handlerGetIfhError();
    // At most 1024 bytes; none after a failed call.
    std::int16_t handlerGetResult(std::vector<std::uint8_t>& data);
    std::int16_t handlerOpen(const std::string& text);
    // OPEN's successors, codes 21 to 47: the data travel only for the codes
    // that carry a block.
    std::int16_t handlerEcuFunction(int code, const std::vector<std::uint8_t>& data);
    // True when the handler accepted the item.
    bool handlerPassSetConfig(const std::string& name, const std::string& value);
    bool handlerPassGetConfig(const std::string& name, ConfigItem& item);
    // The gate's IFH error, unmapped.
    std::uint16_t handlerNotifyConfig(const ConfigItem& item);
    // -1 each unless the handler delivered them.
    std::array<std::int16_t, 4> handlerGetPowerState();

    bool isLoaded() const;
    bool isLocked() const;

private:
    // Runs the body holding the gate, or answers refused at once while
    // another call holds it.
    template <class Result, class Body>
    Result gated(Result refused, Body body)
    {
        std::unique_lock<std::mutex> gate(gate_, std::try_to_lock);
        return gate.owns_lock() ? body() : refused;
    }

    // The rest runs with the gate held.

    // An IFH error: 28 when the library is not there or its name is refused.
    std::uint16_t handlerLoad(const std::string& interfaceName);
    // Forgets the library and its entries; the locked flag stays.
    void handlerUnload();
    std::uint16_t handlerStartup(const char* iniPath, const std::string& interfaceName);
    void handlerShutdown();
    std::uint16_t handlerCheck(std::uint16_t version);
    // Non-zero when granted; a handler without the lock entry always grants.
    int handlerLock();
    void handlerUnlock();
    std::uint16_t callHandler(const IfhMessage& input, IfhMessage& output);
    std::int16_t end();
    // Sets up the input, runs the call and keeps its IFH error as the last result.
    std::uint16_t call(std::int16_t code, std::int16_t parameter, const void* data, std::uint16_t length,
                       IfhMessage& output);
    std::uint16_t call(std::int16_t code, IfhMessage& output) { return call(code, 0, nullptr, 0, output); }
    std::int16_t lastResultCode() const;

    std::filesystem::path libraryFolder_;
    mutable std::mutex gate_;
    kit::SharedLibrary library_;
    IfhEntries entries_;
    bool locked_ = false;
    // IFH error of the most recent call of the handler.
    std::uint16_t lastResult_ = 0;
};

}
