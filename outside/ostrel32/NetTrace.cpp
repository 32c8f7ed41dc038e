/*
 * Appends one time-stamped line per write, opening and closing the file each time so that no
 * handle is held between calls. Before writing, a file that has grown past kRotateAbove is renamed
 * to the old trace name.
 */
#include "outside/ostrel32/NetTrace.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

namespace nmp {

NetTrace::NetTrace(std::filesystem::path file, std::filesystem::path oldFile, std::string_view objectName)
    : file_(std::move(file))
    , oldFile_(std::move(oldFile))
    , objectName_(objectName)
{
}

void NetTrace::write(std::string_view tag, std::string_view text)
{
    if (file_.empty())
        return;
    std::error_code error;
    // The error check matters because on failure file_size returns the largest uintmax value,
    // which exceeds kRotateAbove. Without an old name, the file is never rotated.
    if (std::filesystem::file_size(file_, error) > kRotateAbove && !error && !oldFile_.empty())
        std::filesystem::rename(file_, oldFile_, error);

    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds are the remainder within the second; for example, 42 ms is printed as
    // ".042".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);

    std::FILE* out = std::fopen(file_.c_str(), "ab");
    if (!out)
        return;
    // %.*s is used because a string_view need not end in a zero byte.
    std::fprintf(out, "%s.%03d %s %.*s %.*s\n", stamp, static_cast<int>(millis), objectName_.c_str(),
                 static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()), text.data());
    std::fclose(out);
}

}
