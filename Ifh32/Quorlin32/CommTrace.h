#pragma once

#include "Ifh32/Quorlin32/TraceClock.h"
#include "Ifh32/telegram/IfhCall.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlin {

// The client communication trace ifh.trc: one line per interface call, its
// input, output and result, and at level 2 the telegrams exchanged; level 3
// and above stamp every line with the milliseconds since the file was opened.
// Above 500 KiB the file moves to ifhold.trc and a new one begins.
class CommTrace {
public:
    static constexpr std::uintmax_t kRotateAbove = 500 * 1024;

    explicit CommTrace(TraceClock& clock);
    ~CommTrace();
    CommTrace(const CommTrace&) = delete;
    CommTrace& operator=(const CommTrace&) = delete;

    // Level 0 writes nothing. The files are native paths.
    void configure(int level, std::filesystem::path file, std::filesystem::path oldFile);
    int level() const { return level_; }

    // The call line and the input; opens the file when it is not open.
    void callStarted(const ifh::IfhMessage& input);
    // The output and the result; END closes the file.
    void callEnded(const ifh::IfhMessage& input, const ifh::IfhMessage& output, std::uint16_t ifhError);
    void telegramSent(const std::uint8_t* bytes, std::size_t length);
    void telegramReceived(const std::uint8_t* bytes, std::size_t length);

    void close();

private:
    // Opens the file (moving a full one to the old file first) and writes the header.
    bool open();
    bool isFull() const;
    bool rotateWhenFull();
    std::string prefix();
    void writeLine(std::string line);
    void writeHeader();
    void writeHexDump(std::string_view label, const std::uint8_t* bytes, std::size_t length);
    void writeConfig(std::string_view label, const std::uint8_t* data, std::uint16_t length);

    TraceClock& clock_;
    int level_ = 0;
    std::filesystem::path file_;
    std::filesystem::path oldFile_;
    std::FILE* stream_ = nullptr;
    std::uint32_t lastTick_ = 0;
    std::uint32_t elapsedMs_ = 0;
};

}
