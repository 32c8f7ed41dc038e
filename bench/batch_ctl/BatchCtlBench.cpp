// Writes the entries of a Komfort control file as the command does, key by
// key through WriteIni with a trace line each, and compares it with twice as
// many plain appends (open, append one line, close) to a file in the same
// folder. Both are measured in this process's CPU time, and the ratio of the
// two is printed on every run. The gates rest on what the machine does not
// change: 9,999 entries may cost at most 12 times what 999 cost (linear is
// about 10; a write that copies the whole file grows with the square) in CPU
// time, the least of up to three rounds; an entry of the large file may read
// and write at most 4 KiB (counted by the kernel, /proc/self/io); and the
// system calls per entry, counted by tracing a child's run of 999 entries,
// may be at most 7.2 times those of one plain append.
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
// Bytes read and written per entry of the large file: 1,343 here, most of it
// the copies of the file where an append crosses a page (about one write in
// 240); a copy of the file on every write comes to 325,260.
constexpr double kBytesLimit = 4096;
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

// The bytes this process has read and written through system calls so far;
// nothing without /proc.
std::optional<long long> bytesMoved()
{
    std::FILE* io = std::fopen("/proc/self/io", "r");
    if (!io)
        return std::nullopt;
    long long read = 0;
    long long written = 0;
    const bool got = std::fscanf(io, "rchar: %lld wchar: %lld", &read, &written) == 2;
    std::fclose(io);
    return got ? std::optional(read + written) : std::nullopt;
}

struct Cost {
    double seconds;
    std::optional<long long> bytes;
};

// Writes the control file of that many entries; its CPU seconds and the bytes
// it read and wrote.
Cost writeControlFile(const std::filesystem::path& folder, int entries)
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
    const std::optional<long long> bytesBefore = bytesMoved();
    const double begin = cpuSeconds();
    if (!quilmar::writeKomfortEntries(ini, controlFile, entries)) {
        std::fprintf(stderr, "a write failed\n");
        std::exit(2);
    }
    const double seconds = cpuSeconds() - begin;
    const std::optional<long long> bytesAfter = bytesMoved();
    return {seconds, bytesBefore && bytesAfter ? std::optional(*bytesAfter - *bytesBefore) : std::nullopt};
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

// The least CPU seconds seen so far of each measurement: a run is slowed by
// what else the machine does, never sped up, so the least is what the work
// costs, and the growth taken from the least of each is steady on a busy
// machine.
struct Least {
    double few = 1e9;
    double many = 1e9;
    double appends = 1e9;
};

struct Figures {
    double growth;
    std::optional<double> bytesPerEntry;
    std::optional<double> calls; // per entry against one append
};

// One round: the figures of the least costs so far, printed.
Figures measureRound(Least& least)
{
    Folder few;
    Folder many;
    std::optional<long long> fewBytes;
    for (int i = 1; i <= 3; ++i) {
        const Cost cost = writeControlFile(few.path / std::to_string(i), kFewEntries);
        least.few = std::min(least.few, cost.seconds);
        fewBytes = cost.bytes;
    }
    const Cost manyCost = writeControlFile(many.path, kEntries);
    least.many = std::min(least.many, manyCost.seconds);
    least.appends = std::min(least.appends, appendPlainly(many.path, 2 * kEntries));
    const auto size = std::filesystem::file_size(many.path / "Batch" / "BatchKom.CTL");

    Folder counted;
    const auto entryCalls = systemCallsOf([&] { writeControlFile(counted.path, kFewEntries); });
    const auto appendCalls = systemCallsOf([&] { appendPlainly(counted.path, kFewEntries); });
    Figures figures {least.many / least.few, std::nullopt, std::nullopt};
    std::optional<double> bytesGrowth;
    if (fewBytes && manyCost.bytes) {
        figures.bytesPerEntry = static_cast<double>(*manyCost.bytes) / kEntries;
        bytesGrowth = static_cast<double>(*manyCost.bytes) / static_cast<double>(*fewBytes);
    }
    if (entryCalls && appendCalls)
        figures.calls = static_cast<double>(*entryCalls) / static_cast<double>(*appendCalls);

    std::printf("control file %ju bytes in %.3f s CPU, %d plain appends in %.3f s CPU, ratio %.2f; "
                "%d entries in %.3f s CPU, growth %.2f (limit %.0f)",
                static_cast<std::uintmax_t>(size), least.many, 2 * kEntries, least.appends, least.many / least.appends,
                kFewEntries, least.few, figures.growth, kGrowthLimit);
    if (figures.bytesPerEntry)
        std::printf("; bytes read and written %.0f per entry (limit %.0f), growth %.2f", *figures.bytesPerEntry,
                    kBytesLimit, *bytesGrowth);
    else
        std::printf("; bytes not counted (no /proc)");
    if (figures.calls)
        std::printf("; system calls %.1f per entry, %.1f per append, ratio %.2f (limit %.1f)\n",
                    static_cast<double>(*entryCalls) / kFewEntries, static_cast<double>(*appendCalls) / kFewEntries,
                    *figures.calls, kCallsLimit);
    else
        std::printf("; system calls not counted (no tracing here)\n");
    return figures;
}

}

int main()
{
    // The byte and call counts are the same in every round; the CPU growth
    // is taken again from the least costs until it holds or the rounds end.
    Least least;
    Figures figures = measureRound(least);
    for (int round = 1; round < kRounds && figures.growth > kGrowthLimit; ++round)
        figures = measureRound(least);
    const bool growthHeld = figures.growth <= kGrowthLimit;
    const bool bytesHeld = !figures.bytesPerEntry || *figures.bytesPerEntry <= kBytesLimit;
    const bool callsHeld = !figures.calls || *figures.calls <= kCallsLimit;
    if (!growthHeld)
        std::printf("FAILED: the cost grows faster than the entries\n");
    if (!bytesHeld)
        std::printf("FAILED: too many bytes read and written per entry\n");
    if (!callsHeld)
        std::printf("FAILED: too many system calls per entry\n");
    return growthHeld && bytesHeld && callsHeld ? 0 : 1;
}
