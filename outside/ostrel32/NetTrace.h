#pragma once

#include <filesystem>
#include <string_view>

namespace nmp {

// The network trace of one connection object: time-stamped lines appended to
// the file its creator named. Above kRotateAbove bytes the file replaces the
// older trace file and a new one begins.
class NetTrace {
public:
    static constexpr std::uintmax_t kRotateAbove = 1024 * 1024;

    // No file: the trace stays silent.
    NetTrace(std::filesystem::path file, std::filesystem::path oldFile, std::string_view objectName);

    void write(std::string_view tag, std::string_view text);

private:
    std::filesystem::path file_;
    std::filesystem::path oldFile_;
    std::string objectName_;
};

}
