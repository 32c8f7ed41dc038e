/*
 * Runs single steps against a handler's bound entries and turns each outcome into one text line
 * that ends with the elapsed milliseconds. call and poll build the input record and an empty
 * output record for the call entry. dataOf picks how the output data are shown based on the
 * function code. entries_ is a reference, so the bound entries must outlive the Runner. Timing
 * uses the steady clock, so changes to the wall clock do not distort the figures.
 */
#include "outside/ifhrun/Runner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

namespace ifhrun {

namespace {

using Clock = std::chrono::steady_clock;

// The interface name handed to the start-up entry, as the runtime names the remote interface.
constexpr const char* kInterfaceName = "REMOTE";
// More than the largest poll budget the client can give (two time-outs of 59 s).
constexpr int kMaxPolls = 120;

long long millisSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Two uppercase hex digits per byte; for example, bytes 0x53 and 0x0A give "530A".
std::string hexOf(const std::uint8_t* data, std::size_t length)
{
    std::string hex;
    // Room for two digits and the terminating zero that snprintf writes.
    char digits[3];
    for (std::size_t i = 0; i < length; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", data[i]);
        hex += digits;
    }
    return hex;
}

// The data as text when every byte is printable, a final zero byte aside.
std::optional<std::string> printable(const std::uint8_t* data, std::size_t length)
{
    // For example, "SIM" followed by a zero byte is shown as SIM.
    if (length > 0 && data[length - 1] == 0)
        --length;
    const bool readable = std::all_of(data, data + length, [](std::uint8_t byte) {
        // A double quote counts as unreadable because the text is printed inside double quotes.
        return std::isprint(byte) && byte != '"';
    });
    if (!readable)
        return std::nullopt;
    return std::string(data, data + length);
}

std::string dataOf(std::int16_t code, const ifh::IfhMessage& output)
{
    // Without data, nothing is added after length=.
    if (!output.data || output.length == 0)
        return {};
    // Configuration output is decoded as a record; its value is shown as text or as a number
    // depending on the record's type.
    if (code == ifh::FN_PASSGETCONFIG) {
        const ifh::IfhConfigRecord record = ifh::configRecordFrom(output.data, output.length);
        const std::string value = ifh::isConfigText(record.type) ? ifh::configText(record)
                                                                  : std::to_string(ifh::configNumber(record));
        return " config=" + ifh::configName(record) + " id=" + std::to_string(record.id) + " type="
            + std::to_string(record.type) + " value=" + value;
    }
    // Power state is shown as words only when exactly eight bytes came back; any other length
    // falls through to the hex form.
    if (code == ifh::FN_GETPOWERSTATE && output.length == 4 * sizeof(std::int16_t)) {
        std::int16_t words[4];
        // Copied out rather than read in place, because the output data need not be aligned for
        // int16_t.
        std::memcpy(words, output.data, sizeof words);
        return " words=" + std::to_string(words[0]) + "," + std::to_string(words[1]) + "," + std::to_string(words[2])
            + "," + std::to_string(words[3]);
    }
    // Hex is always shown; text is added only when printable() accepts the data.
    std::string shown = " hex=" + hexOf(output.data, output.length);
    if (const std::optional<std::string> text = printable(output.data, output.length))
        shown += " text=\"" + *text + "\"";
    return shown;
}

std::string describe(std::int16_t code, std::uint16_t result, const ifh::IfhMessage& output)
{
    return std::string(ifh::ifhFunctionName(code)) + " result=" + std::to_string(result) + " parameter="
        + std::to_string(output.parameter) + " length=" + std::to_string(output.length) + dataOf(code, output);
}

std::string timed(std::string line, Clock::time_point start)
{
    return line + " ms=" + std::to_string(millisSince(start));
}

}

Runner::Runner(const ifh::IfhEntries& entries)
    : entries_(entries)
{
}

std::string Runner::startup(const std::string& iniFile)
{
    const Clock::time_point start = Clock::now();
    // The INI file path and the interface name go to the start-up entry as C strings.
    const std::uint16_t result = entries_.startup(iniFile.c_str(), kInterfaceName);
    return timed("startup result=" + std::to_string(result), start);
}

std::string Runner::shutdown()
{
    const Clock::time_point start = Clock::now();
    const std::uint16_t result = entries_.shutdown();
    return timed("shutdown result=" + std::to_string(result), start);
}

std::string Runner::run(const Step& step)
{
    // Call and Poll take their own start time after building their records, so their ms covers
    // only the entry calls.
    const Clock::time_point start = Clock::now();
    switch (step.kind) {
    case StepKind::Call:
        return call(step);
    case StepKind::Poll:
        return poll();
    case StepKind::Lock:
        return timed("lock result=" + std::to_string(entries_.lock()), start);
    case StepKind::Unlock:
        entries_.unlock();
        return timed("unlock", start);
    case StepKind::Exit:
        entries_.exit();
        return timed("exit", start);
    case StepKind::Check:
        // The version number is cut to 16 bits for the check entry.
        return timed("check result=" + std::to_string(entries_.check(static_cast<std::uint16_t>(step.number))), start);
    case StepKind::Sleep:
        // The slept time is included in the reported ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(step.number));
        return timed("sleep", start);
    }
    // Reached only for a kind outside the enum, which gives an empty line.
    return {};
}

std::string Runner::call(const Step& step)
{
    // Length is the data size cut to 16 bits. An empty data vector passes a null pointer rather
    // than one to no bytes.
    const ifh::IfhMessage input{step.code, step.parameter, static_cast<std::uint16_t>(step.data.size()),
                                step.data.empty() ? nullptr : step.data.data()};
    ifh::IfhMessage output{};
    const Clock::time_point start = Clock::now();
    const std::uint16_t result = entries_.call(&input, &output);
    return timed(describe(step.code, result, output), start);
}

std::string Runner::poll()
{
    const ifh::IfhMessage input{ifh::FN_GETIFHSTATUS, 0, 0, nullptr};
    ifh::IfhMessage output{};
    std::uint16_t result = 0;
    int polls = 0;
    const Clock::time_point start = Clock::now();
    // Polls at least once. It stops on a nonzero result, on any status other than busy, or after
    // kMaxPolls calls; the line shows the last call's output.
    do {
        result = entries_.call(&input, &output);
        ++polls;
    } while (result == 0 && output.parameter == ifh::IFH_STATUS_BUSY && polls < kMaxPolls);
    return timed(describe(ifh::FN_GETIFHSTATUS, result, output) + " polls="
                     + std::to_string(polls),
                 start);
}

}
