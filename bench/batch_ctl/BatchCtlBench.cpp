// Writes the entries of a Komfort control file as the command does, key by
// key through WriteIni with a trace line each, and compares it with twice as
// many plain appends (open, append one line, close) to a file in the same
// folder. Both are measured in this process's CPU time, and the ratio of the
// two is printed on every run. The gates rest on what the machine does not
// change: 9,999 entries may cost at most 12 times what 999 cost (linear is
// about 10; a write that copies the whole file grows with the square), and the
// system calls per entry, counted by tracing a child's run of 999 entries,
// may be at most 7.2 times those of one plain append. A gate that
// fails in every one of three rounds fails the bench.
#include "common/ini/IniAccess.h"
#include "common/trace/TraceWriter.h"
#include "core/state/IniOptions.h"
#include "core/state/ProgramState.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"
#include "tools/batch/KomfortEntries.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <csignal>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 9999;
constexpr int kFewEntries = 999;
constexpr double kGrowthLimit = 12.0;
// System calls of one entry (two WriteIni with their trace lines) against
// one plain append: 34.1 against 5 on this kind of machine. The counts do
// not vary from run to run, so the limit leaves room for no extra call per
// write (an open and close more per write come to 7.6).
constexpr double kCallsLimit = 7.2;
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

struct Folder {
    std::filesystem::path path;
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "batch-ctl-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Writes the control file of that many entries; its CPU seconds.
double writeControlFile(const std::filesystem::path& folder, int entries)
{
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
    const double begin = cpuSeconds();
    if (!quilmar::writeKomfortEntries(ini, controlFile, entries)) {
        std::fprintf(stderr, "a write failed\n");
        std::exit(2);
    }
    return cpuSeconds() - begin;
}

// That many plain appends of one line; their CPU seconds.
double appendPlainly(const std::filesystem::path& folder, int appends)
{
    const std::filesystem::path plain = folder / "plain.txt";
    const std::string line = "ZBN0000=0000000\r\n";
    const double begin = cpuSeconds();
    for (int i = 0; i < appends; ++i) {
        std::FILE* file = std::fopen(plain.c_str(), "ab");
        if (!file || std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fclose(file) != 0) {
            std::perror("append");
            std::exit(2);
        }
    }
    return cpuSeconds() - begin;
}

// The system calls that `work` makes, run in a child traced from here; nothing
// where tracing is not allowed. The child's calls before and after the work
// (its start and its end) are counted apart and taken off.
std::optional<long> systemCallsOf(const std::function<void()>& work)
{
    const auto traced = [](const std::function<void()>& inChild) -> std::optional<long> {
        const pid_t pid = fork();
        if (pid == 0) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                _exit(3);
            raise(SIGSTOP);
            inChild();
            _exit(0);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status))
            return std::nullopt;
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        long stops = 0;
        for (;;) {
            ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
            if (waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status))
                break;
            stops += WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        return stops / 2;
    };
    const auto idle = traced([] {});
    const auto busy = traced(work);
    if (!idle || !busy)
        return std::nullopt;
    return *busy - *idle;
}

struct Round {
    double growth;
    double calls; // per entry against one append; 0 where not counted
};

// One round: the figures, printed.
Round measureRound()
{
    Folder few;
    Folder many;
    // The smaller file is measured a few times: a single short run is easily
    // disturbed, and the least of them is what the work costs.
    double fewSeconds = writeControlFile(few.path / "1", kFewEntries);
    for (int i = 2; i <= 3; ++i)
        fewSeconds = std::min(fewSeconds, writeControlFile(few.path / std::to_string(i), kFewEntries));
    const double manySeconds = writeControlFile(many.path, kEntries);
    const double appendSeconds = appendPlainly(many.path, 2 * kEntries);
    const auto size = std::filesystem::file_size(many.path / "Batch" / "BatchKom.CTL");

    Folder counted;
    const auto entryCalls = systemCallsOf([&] { writeControlFile(counted.path, kFewEntries); });
    const auto appendCalls = systemCallsOf([&] { appendPlainly(counted.path, kFewEntries); });
    const Round round {manySeconds / fewSeconds,
                       entryCalls && appendCalls ? static_cast<double>(*entryCalls) / *appendCalls : 0.0};
    std::printf("control file %ju bytes in %.3f s CPU, %d plain appends in %.3f s CPU, ratio %.2f; "
                "%d entries in %.3f s CPU, growth %.2f (limit %.0f)",
                static_cast<std::uintmax_t>(size), manySeconds, 2 * kEntries, appendSeconds, manySeconds / appendSeconds,
                kFewEntries, fewSeconds, round.growth, kGrowthLimit);
    if (round.calls > 0)
        std::printf("; system calls %.1f per entry, %.1f per append, ratio %.2f (limit %.1f)\n",
                    static_cast<double>(*entryCalls) / kFewEntries, static_cast<double>(*appendCalls) / kFewEntries,
                    round.calls, kCallsLimit);
    else
        std::printf("; system calls not counted (no tracing here)\n");
    return round;
}

}

int main()
{
    bool growthHeld = false;
    bool callsHeld = false;
    for (int attempt = 0; attempt < kRounds && !(growthHeld && callsHeld); ++attempt) {
        const Round round = measureRound();
        growthHeld = growthHeld || round.growth <= kGrowthLimit;
        callsHeld = callsHeld || round.calls <= kCallsLimit;
    }
    if (!growthHeld)
        std::printf("FAILED: the cost grows faster than the entries\n");
    if (!callsHeld)
        std::printf("FAILED: too many system calls per entry\n");
    return growthHeld && callsHeld ? 0 : 1;
}
