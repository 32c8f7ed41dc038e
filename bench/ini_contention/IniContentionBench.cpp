// Eight processes each write 2,000 new keys, one write at a time, into one
// section of a 1 MB INI file. Each write's time (the wait for the file's lock
// and the write) is measured; the program prints the 99th percentile and the
// longest, and fails when a write fails or one waited longer than the limit
// (well under the lock's five seconds, far above a fair share on a loaded
// machine).
#include "platform/ini/IniFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWriters = 8;
constexpr int kKeys = 2000;
constexpr double kLimitMs = 4000;

// The file: 1 MB of other sections, then the writers' section.
void prepare(const std::filesystem::path& file)
{
    std::string text;
    for (int section = 0; text.size() < (1 << 20); ++section) {
        text += "[Other" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 100; ++key)
            text += "Key" + std::to_string(key) + "=Some value of about thirty bytes\r\n";
    }
    text += "[Shared]\r\n";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

// One writer: its keys, each write's milliseconds to the pipe. Exit 1 when a
// write fails.
int writer(const std::filesystem::path& file, int index, int out)
{
    std::vector<double> waits;
    waits.reserve(kKeys);
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "W" + std::to_string(index) + "K" + std::to_string(i);
        const auto before = std::chrono::steady_clock::now();
        if (!kit::ini::write(file, "Shared", key, "value"))
            return 1;
        waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    const auto bytes = waits.size() * sizeof(double);
    return write(out, waits.data(), bytes) == static_cast<ssize_t>(bytes) ? 0 : 1;
}

}

int main()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ini-contention-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    const auto file = folder / "shared.ini";
    prepare(file);

    std::vector<pid_t> pids;
    std::vector<int> pipes;
    const auto begin = std::chrono::steady_clock::now();
    for (int w = 0; w < kWriters; ++w) {
        int ends[2];
        if (pipe(ends) != 0)
            return 2;
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            _exit(writer(file, w, ends[1]));
        }
        close(ends[1]);
        pids.push_back(pid);
        pipes.push_back(ends[0]);
    }
    std::vector<double> waits;
    for (int w = 0; w < kWriters; ++w) {
        std::vector<double> own(kKeys);
        auto* at = reinterpret_cast<char*>(own.data());
        std::size_t left = own.size() * sizeof(double);
        for (ssize_t n; left > 0 && (n = read(pipes[w], at, left)) > 0; at += n, left -= static_cast<std::size_t>(n)) {
        }
        close(pipes[w]);
        if (left == 0)
            waits.insert(waits.end(), own.begin(), own.end());
    }
    int failed = 0;
    for (const pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto size = std::filesystem::file_size(file);
    std::filesystem::remove_all(folder);
    if (failed > 0) {
        std::fprintf(stderr, "%d of %d writers failed a write\n", failed, kWriters);
        return 1;
    }
    std::sort(waits.begin(), waits.end());
    const double p99 = waits[waits.size() * 99 / 100];
    const double longest = waits.back();
    std::printf("%d writers x %d keys into a %ju-byte file in %.1f s: median %.2f ms, 99th percentile %.2f ms, "
                "longest %.2f ms (limit %.0f ms)\n",
                kWriters, kKeys, static_cast<std::uintmax_t>(size), total, waits[waits.size() / 2], p99, longest, kLimitMs);
    return longest <= kLimitMs ? 0 : 1;
}
