/*
 * Implements the tables and helpers that the handlers share. It covers name and data lookups by
 * function code, turning decorated entry names into exported ones and binding them, and
 * conversions across the result-code offset. It also gives bounded text and number access to the
 * 292-byte configuration record. Each code lookup checks the range first and falls back to a fixed
 * answer, so any int is accepted.
 */
#include "Ifh32/telegram/IfhCall.h"

#include <algorithm>
#include <cstring>

namespace ifh {

namespace {

// Indexed by function code; the last entry names every other code.
const char* const IfhFunctionNames[kIfhFunctionCount + 1] = {
    "COMPATIBILITY", "INIT", "GETVERSION", "GETIFHSTATUS", "GETIFHERROR", "GETRESULT", "TRACE", "BREAK", "END",
    "INVALIDATEFILES", "-10-", "PASSSETCONFIG", "PASSGETCONFIG", "NOTIFYCONFIG", "GETPOWERSTATE", "-15-", "-16-",
    "-17-", "-18-", "-19-", "OPEN", "CLOSE", "GETHANDLERTYPE", "GETBATTERYVOLTAGE", "GETIGNITIONVOLTAGE", "RESET",
    "CANCELECUCOMM", "SETECUCOMM", "SETTELPARAMETER", "SENDECUTEL", "SENDECUTELFREQUENT", "REQUESTECUTELFREQUENT",
    "STOPECUTELFREQUENT", "REQUESTECUIDDATA", "REPEATLASTINTERFACETEL", "GETINTERFACESTATE", "SETPORT", "GETPORT",
    "SETPROGVOLTAGE", "LOOPTEST", "GETINTERFACEVERSION", "DOWNLOAD", "SWITCHRELAIS", "SILENCEINTERFACE",
    "SENDANDRECVINTERFACETEL", "SENDINTERFACETEL", "WAITFORINTERFACETEL", "CONTROL", "undefined",
};

// Indexed by function code: 1 data block, 0 no data, -1 not a control-unit function.
const signed char IfhFunctionData[kIfhFunctionCount] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 0 to 20
    0, 0, 0, 0, 0, 0,                                                                   // 21 to 26
    1, 1, 1, 1,                                                                         // 27 to 30
    0, 0, 0, 0, 0,                                                                      // 31 to 35
    1, 1, 1,                                                                            // 36 to 38
    0, 0,                                                                               // 39, 40
    1, 1,                                                                               // 41, 42
    0,                                                                                  // 43
    1, 1, 1, 1,                                                                         // 44 to 47
};

// Codes 10 and 15 to 19 are in range, but the name table gives them only placeholder names such as
// "-10-".
bool isFunctionCode(int code)
{
    return code >= 0 && code < kIfhFunctionCount;
}

std::string boundedText(const char* text, std::size_t size)
{
    // Stops at the first zero byte or after size characters, so a field without a terminator is
    // never read past its end.
    return std::string(text, std::find(text, text + size, '\0'));
}

template <std::size_t N>
void setBoundedText(char (&field)[N], std::string_view text)
{
    // One byte is kept back for the terminator, and memset clears the whole tail. For example,
    // with N 32 and a 40-character text, 31 characters are copied and then a zero.
    const std::size_t count = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), count);
    std::memset(field + count, 0, N - count);
}

}

std::string exportedName(std::string_view decoratedName)
{
    // Only the last '@' counts, and only an all-digit tail is cut, so "a@b" and "x@" come back
    // whole.
    const std::size_t at = decoratedName.rfind('@');
    if (at == std::string_view::npos || at + 1 == decoratedName.size())
        return std::string(decoratedName);
    const std::string_view digits = decoratedName.substr(at + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string(decoratedName);
    return std::string(decoratedName.substr(0, at));
}

IfhEntries bindIfhEntries(const std::function<void*(const char* exportedSymbol)>& symbolOf)
{
    // The generic lambda casts each looked-up address to the slot's own pointer type. A null from
    // symbolOf leaves that slot null, which the caller must check.
    const auto entry = [&symbolOf]<class Fn>(Fn& slot, std::string_view decoratedName) {
        slot = reinterpret_cast<Fn>(symbolOf(exportedName(decoratedName).c_str()));
    };
    IfhEntries entries;
    entry(entries.startup, kIfhStartupEntry);
    entry(entries.shutdown, kIfhShutdownEntry);
    entry(entries.check, kIfhCheckEntry);
    entry(entries.call, kIfhCallEntry);
    entry(entries.lock, kIfhLockEntry);
    entry(entries.unlock, kIfhUnlockEntry);
    entry(entries.exit, kIfhExitEntry);
    return entries;
}

const char* ifhFunctionName(int code)
{
    // Out-of-range codes index the extra last entry, "undefined".
    return IfhFunctionNames[isFunctionCode(code) ? code : kIfhFunctionCount];
}

int ifhFunctionData(int code)
{
    // For example, code 27 gives 1, code 26 gives 0 and code 5 gives -1.
    return isFunctionCode(code) ? IfhFunctionData[code] : -1;
}

std::uint16_t startupIfhError(std::int16_t resultCode)
{
    // A result at or below the offset becomes 0, negative codes included; 12 becomes 3.
    return resultCode <= kIfhResultOffset ? 0 : static_cast<std::uint16_t>(resultCode - kIfhResultOffset);
}

std::int16_t callIfhError(std::int16_t resultCode)
{
    // Codes of 9 and under pass unchanged, so 5 stays 5 while 15 becomes 6.
    return resultCode > kIfhResultOffset ? static_cast<std::int16_t>(resultCode - kIfhResultOffset) : resultCode;
}

std::int16_t mapHandlerResult(std::uint16_t r, std::int16_t p)
{
    // The handler's own error takes precedence over the parameter word. For example, r 0 with p 3
    // gives 12, and r 2 gives 11 whatever p holds.
    if (r != 0)
        return static_cast<std::int16_t>(r + kIfhResultOffset);
    if (p != 0)
        return static_cast<std::int16_t>(p + kIfhResultOffset);
    return 0;
}

IfhConfigRecord configRecordFrom(const std::uint8_t* data, std::uint16_t length)
{
    // Short data leaves the rest of the record zero, and data longer than 292 bytes is cut. The
    // last byte of name and of value is then forced to zero so that text reads stop inside the
    // fields.
    IfhConfigRecord record{};
    if (data)
        std::memcpy(&record, data, std::min<std::size_t>(length, sizeof record));
    record.name[sizeof record.name - 1] = '\0';
    record.value[sizeof record.value - 1] = '\0';
    return record;
}

std::string configName(const IfhConfigRecord& record)
{
    return boundedText(record.name, sizeof record.name);
}

std::string configText(const IfhConfigRecord& record)
{
    return boundedText(record.value, sizeof record.value);
}

void setConfigName(IfhConfigRecord& record, std::string_view name)
{
    setBoundedText(record.name, name);
}

void setConfigText(IfhConfigRecord& record, std::string_view text)
{
    setBoundedText(record.value, text);
}

std::int32_t configNumber(const IfhConfigRecord& record)
{
    // memcpy reads the number in host byte order without needing the char array to be aligned.
    if (record.type == CONFIG_INT16) {
        std::int16_t number = 0;
        std::memcpy(&number, record.value, sizeof number);
        return number;
    }
    if (record.type == CONFIG_INT32) {
        std::int32_t number = 0;
        std::memcpy(&number, record.value, sizeof number);
        return number;
    }
    return 0;
}

void setConfigNumber(IfhConfigRecord& record, std::int32_t number)
{
    // Only the low bits are kept, so 70000 is stored as 4464. For both types the bytes of value
    // after the number stay as they were.
    if (record.type == CONFIG_INT16) {
        const auto low = static_cast<std::int16_t>(number);
        std::memcpy(record.value, &low, sizeof low);
    } else if (record.type == CONFIG_INT32) {
        std::memcpy(record.value, &number, sizeof number);
    }
}

}
