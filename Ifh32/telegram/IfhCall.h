#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What every interface handler shares with its caller: the seven entry points,
// the call record, the function codes and names, the configuration record and
// the two failure number spaces. Both the client handler and the network
// service build this, and so do the stand-in handlers and the test harnesses.
namespace ifh {

// The call interface version accepted by _dllCheckIFH.
inline constexpr std::uint16_t kIfhInterfaceVersion = 4;
// Function data and result data of one call are at most this long.
inline constexpr std::uint16_t kIfhMaxData = 1024;

// Entry points under their decorated names. Shared objects export them
// without the "@N" suffix (an ELF linker reads "@" as a symbol version):
// load them by exportedName(kIfhCallEntry), never by the decorated name.
inline constexpr std::string_view kIfhStartupEntry = "_dllStartupIFH@8";
inline constexpr std::string_view kIfhShutdownEntry = "_dllShutdownIFH@0";
inline constexpr std::string_view kIfhCheckEntry = "_dllCheckIFH@4";
inline constexpr std::string_view kIfhCallEntry = "_dllCallIFH@8";
inline constexpr std::string_view kIfhLockEntry = "_dllLockIFH@0";
inline constexpr std::string_view kIfhUnlockEntry = "_dllUnlockIFH@0";
inline constexpr std::string_view kIfhExitEntry = "_dllExitIFH@0";

// The name a decorated entry is exported under: "_dllCallIFH@8" ->
// "_dllCallIFH". Names without an "@<digits>" ending come back unchanged.
std::string exportedName(std::string_view decoratedName);

// The call record of _dllCallIFH, for input and output. Field order as in the
// kit's 10-byte record; here the data pointer has the platform's width and
// alignment, since caller and handler always run in one native process.
struct IfhMessage {
    std::int16_t functionCode = 0;
    // Input: sub-function (INIT: 1 or 2). Output: status, accepted flag or
    // error number, by function.
    std::int16_t parameter = 0;
    std::uint16_t length = 0;
    // Input data is owned by the caller; output data by the handler, valid
    // until its next call.
    const std::uint8_t* data = nullptr;
};

// Signatures of the seven entry points (plain C calls).
using IfhStartupFn = std::uint16_t (*)(const char* iniPath, const char* interfaceName);
using IfhShutdownFn = std::uint16_t (*)();
using IfhCheckFn = std::uint16_t (*)(std::uint16_t version);
using IfhCallFn = std::uint16_t (*)(const IfhMessage* input, IfhMessage* output);
using IfhLockFn = int (*)();
using IfhUnlockFn = void (*)();
using IfhExitFn = void (*)();

// The seven entry points of a loaded handler; a missing one is null.
struct IfhEntries {
    IfhStartupFn startup = nullptr;
    IfhShutdownFn shutdown = nullptr;
    IfhCheckFn check = nullptr;
    IfhCallFn call = nullptr;
    IfhLockFn lock = nullptr;
    IfhUnlockFn unlock = nullptr;
    IfhExitFn exit = nullptr;
};

// Looks each entry up under its exported name; symbolOf gives the address of
// an exported symbol, or null.
IfhEntries bindIfhEntries(const std::function<void*(const char* exportedSymbol)>& symbolOf);

// Interface function codes.
enum IfhFunctionCode : std::int16_t {
    FN_COMPATIBILITY = 0,
    FN_INIT = 1,
    FN_GETVERSION = 2,
    FN_GETIFHSTATUS = 3,
    FN_GETIFHERROR = 4,
    FN_GETRESULT = 5,
    FN_TRACE = 6,
    FN_BREAK = 7,
    FN_END = 8,
    FN_INVALIDATEFILES = 9,
    FN_PASSSETCONFIG = 11,
    FN_PASSGETCONFIG = 12,
    FN_NOTIFYCONFIG = 13,
    FN_GETPOWERSTATE = 14,
    FN_OPEN = 20,
    FN_CLOSE = 21,
    FN_GETHANDLERTYPE = 22,
    FN_GETBATTERYVOLTAGE = 23,
    FN_GETIGNITIONVOLTAGE = 24,
    FN_RESET = 25,
    FN_CANCELECUCOMM = 26,
    FN_SETECUCOMM = 27,
    FN_SETTELPARAMETER = 28,
    FN_SENDECUTEL = 29,
    FN_SENDECUTELFREQUENT = 30,
    FN_REQUESTECUTELFREQUENT = 31,
    FN_STOPECUTELFREQUENT = 32,
    FN_REQUESTECUIDDATA = 33,
    FN_REPEATLASTINTERFACETEL = 34,
    FN_GETINTERFACESTATE = 35,
    FN_SETPORT = 36,
    FN_GETPORT = 37,
    FN_SETPROGVOLTAGE = 38,
    FN_LOOPTEST = 39,
    FN_GETINTERFACEVERSION = 40,
    FN_DOWNLOAD = 41,
    FN_SWITCHRELAIS = 42,
    FN_SILENCEINTERFACE = 43,
    FN_SENDANDRECVINTERFACETEL = 44,
    FN_SENDINTERFACETEL = 45,
    FN_WAITFORINTERFACETEL = 46,
    FN_CONTROL = 47,
};
inline constexpr int kIfhFunctionCount = 48;

// The function's name ("INIT", "SENDECUTEL"); "undefined" outside 0 to 47.
const char* ifhFunctionName(int code);

// Whether the function's input data travel to the handler: 1 for the 13
// functions with a data block, 0 for the other codes 21 to 47, -1 for 0 to 20
// and every code outside 0 to 47.
int ifhFunctionData(int code);

// The parameter word of GETIFHSTATUS: the state of the function started last.
enum IfhStatus : std::int16_t {
    IFH_STATUS_DONE = 0,
    IFH_STATUS_BUSY = 1,
    IFH_STATUS_FAILED = 2,
};

// Interface-handler error numbers, returned by the entry points (0 success).
enum IfhError : std::int16_t {
    IFH_OK = 0,
    IFH_GENERAL_FAILURE = 1,
    IFH_NOT_LOCKED = 19,
    IFH_HANDLER_MISSING = 28,
    IFH_WRONG_VERSION = 29,
    IFH_IN_USE = 30,
    IFH_REPLY_AHEAD = 31,
    IFH_DATA_TOO_LONG = 32,
    IFH_TRACE_FOLDER = 97,
};

// Result codes are what both libraries use inside and send in every result
// word: 0 success, else the IFH error plus 9.
inline constexpr std::int16_t kIfhResultOffset = 9;

constexpr std::int16_t resultCodeOf(std::int16_t ifhError)
{
    return ifhError == 0 ? 0 : static_cast<std::int16_t>(ifhError + kIfhResultOffset);
}

// The client's start-up entry: results of 9 and less count as success.
std::uint16_t startupIfhError(std::int16_t resultCode);
// The client's call entry and its GETIFHERROR word: above 9 loses the 9,
// anything else passes unchanged.
std::int16_t callIfhError(std::int16_t resultCode);
// The service after a call of its local handler: the handler's IFH error r,
// else the error carried in the answer's parameter word p, as a result code.
std::int16_t mapHandlerResult(std::uint16_t r, std::int16_t p);

// Configuration item types.
enum IfhConfigType : std::int16_t {
    CONFIG_TEXT = 19,
    CONFIG_TEXT_35 = 35,
    CONFIG_INT16 = 55,
    CONFIG_INT32 = 71,
};

constexpr bool isConfigText(int type)
{
    return type == CONFIG_TEXT || type == CONFIG_TEXT_35;
}

// The data of PASSSETCONFIG, PASSGETCONFIG and NOTIFYCONFIG (292 bytes).
struct IfhConfigRecord {
    char name[32];
    std::int16_t type;
    std::int16_t id;
    // A zero-terminated text for the text types, an i16 at its start for
    // CONFIG_INT16, an i32 for CONFIG_INT32. PASSSETCONFIG always holds text.
    char value[256];
};
static_assert(sizeof(IfhConfigRecord) == 292);

// A record from call data: at most 292 bytes are taken, the rest is zero,
// and name and value end in a zero byte whatever the data held.
IfhConfigRecord configRecordFrom(const std::uint8_t* data, std::uint16_t length);

std::string configName(const IfhConfigRecord& record);
std::string configText(const IfhConfigRecord& record);
// Cut to 31 and 255 characters, so a zero byte always ends them.
void setConfigName(IfhConfigRecord& record, std::string_view name);
void setConfigText(IfhConfigRecord& record, std::string_view text);
// The number of a CONFIG_INT16 or CONFIG_INT32 record (0 for other types).
std::int32_t configNumber(const IfhConfigRecord& record);
// Stores the number in the record's type: its low 16 bits for CONFIG_INT16,
// all 32 bits for CONFIG_INT32; other types are left alone.
void setConfigNumber(IfhConfigRecord& record, std::int32_t number);

}
