// Writes 10,000 new keys one write at a time into one section and compares
// the cost of a write near the end (file about 300 KB) with that of a write
// near the start (file about 1 KB), as medians over windows of writes. Exits
// non-zero when the ratio exceeds 2 in every one of a few runs (a single run
// can be disturbed by other work on the machine).
#include "platform/ini/IniFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWrites = 10000;
constexpr int kStartFrom = 16;  // the file holds 0.5 to 1.5 KB in this window
constexpr int kStartTo = 48;
constexpr int kEndWindow = 500;
constexpr double kLimit = 2.0;
constexpr int kRuns = 3;

double medianOf(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One run; returns the ratio, or a negative number when a write failed.
double run(const std::filesystem::path& file)
{
    std::vector<double> micros;
    micros.reserve(kWrites);
    const std::string value(19, 'v'); // "Key00000=" + value + CR LF: 30 bytes a line
    char key[16];
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kWrites; ++i) {
        std::snprintf(key, sizeof key, "Key%05d", i);
        const auto before = std::chrono::steady_clock::now();
        if (!kit::ini::write(file, "Bench", key, value))
            return -1;
        const auto after = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(after - before).count());
    }
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    const double early = medianOf({micros.begin() + kStartFrom, micros.begin() + kStartTo});
    const double late = medianOf({micros.end() - kEndWindow, micros.end()});
    std::printf("file %ju bytes, total %.1f ms, early write %.2f us, late write %.2f us, ratio %.2f\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)), total, early, late, late / early);
    return late / early;
}

}

int main()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ini-append-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    double best = -1;
    for (int attempt = 0; attempt < kRuns && (best < 0 || best > kLimit); ++attempt) {
        const auto file = folder / ("bench" + std::to_string(attempt) + ".ini");
        const double ratio = run(file);
        if (ratio < 0) {
            std::fprintf(stderr, "write failed\n");
            std::filesystem::remove_all(folder);
            return 2;
        }
        best = best < 0 ? ratio : std::min(best, ratio);
    }
    std::filesystem::remove_all(folder);
    std::printf("cost ratio late/early write: %.2f (limit %.1f)\n", best, kLimit);
    return best <= kLimit ? 0 : 1;
}
