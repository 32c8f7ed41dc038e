// Writes the 9,999 entries of a Komfort control file as the command does,
// key by key through WriteIni with a trace line each, and compares the time
// with that of 19,998 plain appends (open, append one line, close) to a file
// in the same folder. Both are measured in this process's CPU time, which what
// else the machine runs changes far less than the time on the clock. Exits
// non-zero when the control file costs more than 20 times the appends in three
// rounds in a row.
#include "common/ini/IniAccess.h"
#include "common/trace/TraceWriter.h"
#include "core/state/IniOptions.h"
#include "core/state/ProgramState.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"
#include "tools/batch/KomfortEntries.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <time.h>

namespace {

constexpr int kEntries = 9999;
constexpr double kLimit = 20.0;
constexpr int kRounds = 3;

// Any box means a write failed.
class NoBoxes : public kit::Prompter {
public:
    int message(const QString& text, int, const QString&) override
    {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(text));
        std::exit(2);
    }
    QString input(const QString& prompt, const QString&, const QString&) override
    {
        message(prompt, 0, {});
        return {};
    }
};

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One round; returns the ratio, or a negative number when a write failed.
double measureRound()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "batch-ctl-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return -1;
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "QUILMAR");
    std::filesystem::create_directories(folder / "Batch");

    const kit::PathMapper paths {{{"C:", folder}}};
    NoBoxes prompter;
    quilmar::ProgramState state;
    kit::TraceWriter trace(folder / "QUILMAR");
    kit::IniAccess ini(prompter, paths, quilmar::quilmarIniOptions(trace, state));
    kit::NativeFileOperations files(paths);
    const QString controlFile = QStringLiteral("C:\\Batch\\BatchKom.CTL");
    files.writeLines(controlFile, {QStringLiteral("[FGNUMMER]")});

    const double written = cpuSeconds();
    if (!quilmar::writeKomfortEntries(ini, controlFile, kEntries)) {
        std::fprintf(stderr, "a write failed\n");
        return -1;
    }
    const double controlSeconds = cpuSeconds() - written;

    const std::filesystem::path plain = folder / "Batch" / "plain.txt";
    const std::string line = "ZBN0000=0000000\r\n";
    const double appended = cpuSeconds();
    for (int i = 0; i < 2 * kEntries; ++i) {
        std::FILE* file = std::fopen(plain.c_str(), "ab");
        if (!file || std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fclose(file) != 0) {
            std::perror("append");
            return -1;
        }
    }
    const double appendSeconds = cpuSeconds() - appended;

    const auto size = std::filesystem::file_size(paths.toNative("C:\\Batch\\BatchKom.CTL"));
    std::filesystem::remove_all(folder);
    const double ratio = controlSeconds / appendSeconds;
    std::printf("control file %ju bytes in %.3f s CPU, %d plain appends in %.3f s CPU, ratio %.2f (limit %.0f)\n",
                static_cast<std::uintmax_t>(size), controlSeconds, 2 * kEntries, appendSeconds, ratio, kLimit);
    return ratio;
}

}

int main()
{
    for (int attempt = 0; attempt < kRounds; ++attempt) {
        const double ratio = measureRound();
        if (ratio < 0)
            return 2;
        if (ratio <= kLimit)
            return 0;
    }
    return 1;
}
