/*
 * Writes the text trace of interface calls and, at level 2 and above, the raw telegrams. Before
 * any write, each entry point checks that the level allows it, that the stream is open and that
 * the file is not full. A file over kRotateAbove bytes is renamed to the old file and started
 * again with a new header. A write that fails closes the stream, and only the next callStarted
 * opens it again.
 */
#include "Ifh32/Quorlin32/CommTrace.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

namespace quorlin {

namespace {

constexpr std::string_view kTag = "REMOTE    ";
constexpr std::size_t kLineLimit = 99;  // the line feed included
constexpr std::size_t kBytesPerLine = 20;

// The C library's 24-character time text, in English whatever the locale.
std::string timeText(std::time_t time)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    // Builds the weekday, the month, the day padded to three columns, the time and the year from
    // tables, so the locale cannot change the words.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return text;
}

}

CommTrace::CommTrace(TraceClock& clock)
    : clock_(clock)
{
}

CommTrace::~CommTrace()
{
    close();
}

void CommTrace::configure(int level, std::filesystem::path file, std::filesystem::path oldFile)
{
    close();
    level_ = level;
    file_ = std::move(file);
    oldFile_ = std::move(oldFile);
}

void CommTrace::callStarted(const ifh::IfhMessage& input)
{
    // Only a call start opens a closed file; the other entry points stay silent until then.
    if (level_ <= 0 || (!stream_ && !open()) || !rotateWhenFull())
        return;
    writeLine(prefix() + ifh::ifhFunctionName(input.functionCode) + " (" + std::to_string(input.parameter) + ")");
    if (input.functionCode == ifh::FN_PASSSETCONFIG || input.functionCode == ifh::FN_NOTIFYCONFIG)
        writeConfig(" CONFIG: ", input.data, input.length);
    else
        writeHexDump(" INPUT: ", input.data, input.length);
}

void CommTrace::callEnded(const ifh::IfhMessage& input, const ifh::IfhMessage& output, std::uint16_t ifhError)
{
    if (level_ <= 0 || !stream_ || !rotateWhenFull())
        return;
    if (input.functionCode == ifh::FN_PASSGETCONFIG)
        writeConfig(" CONFIG: ", output.data, output.length);
    else
        writeHexDump(" OUTPUT: ", output.data, output.length);
    // A nonzero interface error is shifted by the library's result offset before it is written; 0
    // stays 0.
    const int resultCode = ifhError == 0 ? 0 : ifhError + ifh::kIfhResultOffset;
    writeLine(prefix() + " ERROR: " + std::to_string(resultCode));
    // END closes the file, so the next call start opens it again and writes a new header.
    if (input.functionCode == ifh::FN_END)
        close();
}

void CommTrace::telegramSent(const std::uint8_t* bytes, std::size_t length)
{
    if (level_ >= 2 && stream_ && rotateWhenFull())
        writeHexDump("  C -> S: ", bytes, length);
}

void CommTrace::telegramReceived(const std::uint8_t* bytes, std::size_t length)
{
    if (level_ >= 2 && stream_ && rotateWhenFull())
        writeHexDump("  S -> C: ", bytes, length);
}

void CommTrace::close()
{
    if (stream_)
        std::fclose(stream_);
    stream_ = nullptr;
}

bool CommTrace::open()
{
    // The file is opened for append and checked right away, so a file left full by an earlier run
    // is moved aside before any writing.
    stream_ = std::fopen(file_.c_str(), "ab");
    if (stream_ && isFull()) {
        close();
        // The old file is removed first so that the rename can replace it. If the rename fails,
        // open fails and the stream stays closed.
        std::remove(oldFile_.c_str());
        if (std::rename(file_.c_str(), oldFile_.c_str()) != 0)
            return false;
        stream_ = std::fopen(file_.c_str(), "ab");
    }
    if (!stream_)
        return false;
    // The level-3 stamps count from this open.
    if (level_ >= 3) {
        lastTick_ = clock_.tickMs();
        elapsedMs_ = 0;
    }
    writeHeader();
    // writeHeader can close the stream on a failed write, so the result is checked after it.
    return stream_ != nullptr;
}

bool CommTrace::isFull() const
{
    struct stat info{};
    // Requires an open stream, and every caller checks that first. A failing fstat counts as not
    // full.
    return fstat(fileno(stream_), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > kRotateAbove;
}

bool CommTrace::rotateWhenFull()
{
    if (!isFull())
        return true;
    close();
    return open();
}

std::string CommTrace::prefix()
{
    std::string text(kTag);
    if (level_ >= 3) {
        const std::uint32_t tick = clock_.tickMs();
        // The unsigned difference stays right when the tick counter wraps, and the sum is kept to
        // 31 bits before it is printed in ten columns.
        elapsedMs_ = (elapsedMs_ + (tick - lastTick_)) & 0x7FFFFFFFu;
        lastTick_ = tick;
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "[%10u] ", elapsedMs_);
        text += stamp;
    }
    return text;
}

void CommTrace::writeLine(std::string line)
{
    if (!stream_)
        return;
    // Cuts the line to 98 chars, so that with the line feed it is at most 99.
    if (line.size() > kLineLimit - 1)
        line.resize(kLineLimit - 1);
    line += '\n';
    // Flushes after every line, so the file stays complete when the process ends.
    if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() || std::fflush(stream_) != 0)
        close();
}

void CommTrace::writeHeader()
{
    // The date stands in for the stamp, which would push the line past its limit.
    writeLine(std::string(kTag) + " >>>> Remote Interface Communication Trace from " + timeText(clock_.now()) + " <<<<");
}

void CommTrace::writeHexDump(std::string_view label, const std::uint8_t* bytes, std::size_t length)
{
    std::string line = prefix() + std::string(label);
    // Continuation lines are indented by the width of the prefix and the label.
    const std::string indent(line.size(), ' ');
    if (!bytes || length == 0) {
        writeLine(line + "--");
        return;
    }
    for (std::size_t i = 0; i < length; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", bytes[i]);
        line += hex;
        // Twenty bytes go on each line, and the last line takes the rest. For example, 45 bytes
        // give lines of 20, 20 and 5.
        if ((i + 1) % kBytesPerLine == 0 || i + 1 == length) {
            writeLine(std::exchange(line, indent));
        }
    }
}

void CommTrace::writeConfig(std::string_view label, const std::uint8_t* data, std::uint16_t length)
{
    // A null pointer is passed on with length 0, so configRecordFrom never reads through it.
    const ifh::IfhConfigRecord record = ifh::configRecordFrom(data, data ? length : 0);
    std::string value;
    if (ifh::isConfigText(record.type))
        value = ifh::configText(record);
    else if (record.type == ifh::CONFIG_INT16 || record.type == ifh::CONFIG_INT32)
        value = std::to_string(ifh::configNumber(record));
    else
        value = "???";
    writeLine(prefix() + std::string(label) + ifh::configName(record) + " (" + std::to_string(record.id) + ") = " + value);
}

}
