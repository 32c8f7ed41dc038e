// The shipped Quilmar's start-up against the smallest Qt program that shows
// the same kind of window, each from its start until its first main window
// has been painted, as the preloaded ready library reports it; then each is
// stopped and ended. A round is five pairs of runs.
//
// What decides is what the machine's load does not change: the work the
// start-up does. The windows made and shown by then (from the ready file),
// and, counted by the kernel, peak memory, minor page faults (the memory it
// touched) and the read and write calls with the bytes read (the files it
// reads, the trace it writes) are the same from run to run on an idle machine
// and on a busy one, and each is compared with the smallest program's. The CPU time is printed against its goal; it grows with what
// else the machine does (1.1 to 1.8 times the baseline's for the same work),
// so it fails the run only far above that, and only when three rounds in a
// row are.
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <poll.h>

#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int runs = 5;
constexpr int rounds = 3;
// Where the start-up should be, and where the benchmark fails; the goal for
// the peak memory is 1.2.
constexpr double cpuGoal = 1.3;
constexpr double cpuLimit = 3.0;
constexpr double memoryLimit = 1.5;
constexpr double windowsMadeLimit = 3.0;
constexpr double windowsShownLimit = 1.0;
constexpr double faultLimit = 1.5;
constexpr double callLimit = 2.6;
constexpr double bytesReadLimit = 1.5;
constexpr auto readyTimeout = 60s;

// What a start-up did: the windows as the ready file tells them, and the
// kernel's counts, of which calls and bytes are known only where /proc tells
// them.
struct Run {
    double cpuSeconds;
    long windowsMade;
    long windowsShown;
    long peakKiB;
    long minorFaults;
    std::optional<long> dataCalls;
    std::optional<long> bytesRead;
};

pid_t spawn(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", arguments[0]);
        return -1;
    }
    return pid;
}

// The CPU time of all the threads of a stopped process.
std::optional<double> cpuSeconds(pid_t pid)
{
    clockid_t clock {};
    timespec used {};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return std::nullopt;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// Read and write calls (files, pipes, sockets, event descriptors) and bytes
// read, from /proc/<pid>/io.
void readDataCalls(pid_t pid, Run& run)
{
    std::ifstream io(fs::path("/proc") / std::to_string(pid) / "io");
    long calls = 0;
    int found = 0;
    for (std::string line; std::getline(io, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = line.substr(0, colon);
        const long value = std::stol(line.substr(colon + 1));
        if (name == "syscr" || name == "syscw") {
            calls += value;
            ++found;
        } else if (name == "rchar") {
            run.bytesRead = value;
        }
    }
    if (found == 2)
        run.dataCalls = calls;
    else
        run.bytesRead.reset();
}

// Watches a folder for new names, so that the benchmark learns of the ready
// file the moment it is made.
class FolderWatch {
public:
    explicit FolderWatch(const fs::path& folder) : fd_(inotify_init1(IN_CLOEXEC))
    {
        if (fd_ >= 0)
            inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderWatch()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool waitFor(const fs::path& file, std::chrono::steady_clock::time_point deadline) const
    {
        while (!fs::exists(file)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left <= 0ms)
                return false;
            // A new name in the folder ends the wait; without a watch poll()
            // only sleeps.
            pollfd event {fd_, POLLIN, 0};
            if (poll(&event, 1, static_cast<int>(std::min(left, 10ms).count())) > 0) {
                char names[4096];
                [[maybe_unused]] const ssize_t drained = ::read(fd_, names, sizeof names);
            }
        }
        return true;
    }

private:
    int fd_;
};

// The start-up alone: the program is stopped the moment it says it is ready,
// its counts read then, and it is killed, so that the figures do not depend on
// how soon the benchmark looks and the shutdown does not count. Peak memory
// and faults come with the end of the killed process, which runs no further.
std::optional<Run> measure(const std::vector<std::string>& command, const fs::path& readyFile)
{
    fs::remove(readyFile);
    const FolderWatch watch(readyFile.parent_path());
    const pid_t pid = spawn(command);
    if (pid < 0)
        return std::nullopt;
    const bool ready = watch.waitFor(readyFile, std::chrono::steady_clock::now() + readyTimeout);
    int status = 0;
    std::optional<double> cpu;
    Run run {};
    if (ready) {
        kill(pid, SIGSTOP);
        if (waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status)) {
            cpu = cpuSeconds(pid);
            readDataCalls(pid, run);
        }
    }
    kill(pid, SIGKILL);
    rusage used {};
    const bool ended = wait4(pid, &status, 0, &used) == pid;
    if (!ready) {
        std::fprintf(stderr, "%s was not ready within %lld s\n", command[0].c_str(), static_cast<long long>(readyTimeout.count()));
        return std::nullopt;
    }
    if (!cpu || !ended) {
        std::fprintf(stderr, "the usage of %s could not be read\n", command[0].c_str());
        return std::nullopt;
    }
    std::ifstream windows(readyFile);
    if (!(windows >> run.windowsShown >> run.windowsMade)) {
        std::fprintf(stderr, "the ready file of %s names no windows\n", command[0].c_str());
        return std::nullopt;
    }
    run.cpuSeconds = *cpu;
    run.peakKiB = used.ru_maxrss;
    run.minorFaults = used.ru_minflt;
    return run;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of a count known for every run, else none.
std::optional<long> medianOf(const std::vector<Run>& runsOf, std::optional<long> Run::*count)
{
    std::vector<long> values;
    for (const Run& run : runsOf) {
        if (!(run.*count))
            return std::nullopt;
        values.push_back(*(run.*count));
    }
    return median(values);
}

Run medianRun(const std::vector<Run>& runsOf)
{
    std::vector<double> cpu;
    std::vector<long> made, shown, peak, faults;
    for (const Run& run : runsOf) {
        cpu.push_back(run.cpuSeconds);
        made.push_back(run.windowsMade);
        shown.push_back(run.windowsShown);
        peak.push_back(run.peakKiB);
        faults.push_back(run.minorFaults);
    }
    return Run {median(cpu), median(made), median(shown), median(peak), median(faults),
                medianOf(runsOf, &Run::dataCalls), medianOf(runsOf, &Run::bytesRead)};
}

double ratio(double a, double b)
{
    return a / b;
}

// Of two counts where both are known.
std::optional<double> ratio(std::optional<long> a, std::optional<long> b)
{
    if (!a || !b)
        return std::nullopt;
    return static_cast<double>(*a) / static_cast<double>(*b);
}

struct Comparison {
    Run first;
    Run second;
    // The median of the ratios of the pairs.
    double cpuRatio;
};

// The two commands take turns, and the CPU ratio is the median of the ratios
// of the pairs run one after the other: a machine that is slower for a while
// slows both sides of the pairs it falls on. A first pair, not counted,
// brings both programs and their libraries into the page cache.
std::optional<Comparison> compare(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                  const fs::path& readyFile)
{
    std::vector<Run> firstRuns, secondRuns;
    std::vector<double> cpuRatios;
    for (int run = -1; run < runs; ++run) {
        // The order changes from pair to pair, so that neither program always
        // runs just after the other.
        std::optional<Run> a;
        std::optional<Run> b;
        if (run % 2 == 0) {
            a = measure(first, readyFile);
            b = a ? measure(second, readyFile) : std::nullopt;
        } else {
            b = measure(second, readyFile);
            a = b ? measure(first, readyFile) : std::nullopt;
        }
        if (!a || !b)
            return std::nullopt;
        if (run < 0)
            continue;
        firstRuns.push_back(*a);
        secondRuns.push_back(*b);
        cpuRatios.push_back(a->cpuSeconds / b->cpuSeconds);
    }
    return Comparison {medianRun(firstRuns), medianRun(secondRuns), median(cpuRatios)};
}

void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void printRun(const char* label, const Run& run)
{
    std::printf("  %-19s CPU %.3f s, %ld windows made, %ld shown, peak memory %ld KiB, %ld minor faults", label,
                run.cpuSeconds, run.windowsMade, run.windowsShown, run.peakKiB, run.minorFaults);
    if (run.dataCalls && run.bytesRead)
        std::printf(", %ld read and write calls, %ld bytes read", *run.dataCalls, *run.bytesRead);
    std::printf(" (medians of %d)\n", runs);
}

// Prints the ratio against its limit; true when it is within.
bool within(const char* what, std::optional<double> value, double limit)
{
    if (!value) {
        std::printf("  %-28s not counted here (no /proc)\n", what);
        return true;
    }
    const bool met = *value <= limit;
    std::printf("  %-28s %.2f (limit %.1f)%s\n", what, *value, limit, met ? "" : "  ABOVE");
    return met;
}

// The counts, which no load changes: true when all are within their limits.
bool countsWithin(const Comparison& measured)
{
    const auto& [quilmar, baseline, cpuRatio] = measured;
    std::printf("  work against the smallest Qt window:\n");
    const bool made = within("windows made", ratio(quilmar.windowsMade, baseline.windowsMade), windowsMadeLimit);
    const bool shown = within("windows shown", ratio(quilmar.windowsShown, baseline.windowsShown), windowsShownLimit);
    const bool memory = within("peak memory (goal 1.2)", ratio(quilmar.peakKiB, baseline.peakKiB), memoryLimit);
    const bool faults = within("minor faults", ratio(quilmar.minorFaults, baseline.minorFaults), faultLimit);
    const bool calls = within("read and write calls", ratio(quilmar.dataCalls, baseline.dataCalls), callLimit);
    const bool bytes = within("bytes read", ratio(quilmar.bytesRead, baseline.bytesRead), bytesReadLimit);
    return made && shown && memory && faults && calls && bytes;
}

}

int main(int argc, char** argv)
{
    const char* bin = std::getenv("KIT_BIN_DIR");
    const char* source = std::getenv("KIT_SOURCE_DIR");
    if (argc != 4 || !bin || !source) {
        std::fprintf(stderr, "usage: %s <Quilmar> <smallest Qt window program> <ready library>\n"
                             "KIT_BIN_DIR and KIT_SOURCE_DIR must name the build's bin folder and the source tree\n", argv[0]);
        return 2;
    }
    const std::string quilmar = fs::absolute(argv[1]).string();
    const std::string baseline = fs::absolute(argv[2]).string();
    const std::string readyLibrary = fs::absolute(argv[3]).string();

    char pattern[] = "/tmp/quilmar-startup-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path demo = root / "demo";
    const pid_t install = spawn({std::string(source) + "/scripts/demo-install.sh", demo.string(), bin});
    int installed = -1;
    if (install < 0 || waitpid(install, &installed, 0) != install || !WIFEXITED(installed) || WEXITSTATUS(installed) != 0) {
        std::fprintf(stderr, "the demo could not be laid out\n");
        fs::remove_all(root);
        return 2;
    }
    // Settings of a user who has seen the tips and is not reminded to update.
    writeFile(root / "config" / "corvane-kit" / "Quilmar.ini",
              "[Options]\r\nShow Tips at Startup=0\r\nonline_update=False\r\n");
    setenv("KIT_MACHINE_CONFIG", (demo / "machine.ini").c_str(), 1);
    setenv("KIT_PROGRAM_DIR", (demo / "c" / "QUILMAR").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path readyFile = root / "ready";
    setenv("KIT_READY_FILE", readyFile.c_str(), 1);
    setenv("LD_PRELOAD", readyLibrary.c_str(), 1);

    int result = 1;
    for (int round = 1; round <= rounds; ++round) {
        const auto measured = compare({quilmar}, {baseline}, readyFile);
        if (!measured)
            break;
        std::printf("round %d of at most %d\n", round, rounds);
        printRun("Quilmar start-up:", measured->first);
        printRun("smallest Qt window:", measured->second);
        if (!countsWithin(*measured)) {
            std::printf("the start-up does more work than its limits allow\n");
            break;
        }
        std::printf("  CPU time (median of the pairs' ratios): %.2f (goal %.1f, limit %.1f)\n", measured->cpuRatio,
                    cpuGoal, cpuLimit);
        std::fflush(stdout);
        if (measured->cpuRatio <= cpuLimit) {
            result = 0;
            break;
        }
        if (round < rounds)
            std::printf("  CPU time above its limit: measured again\n");
        else
            std::printf("CPU time above its limit in %d rounds in a row\n", rounds);
    }
    fs::remove_all(root);
    return result;
}
