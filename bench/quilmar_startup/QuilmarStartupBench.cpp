// The shipped Quilmar's start-up against the smallest Qt program that shows
// the same kind of window: CPU time (user and system, all threads) and peak
// memory from the start until the first main window has been painted, as the
// preloaded ready library reports it for both; then each is ended. A round is
// five pairs of runs; a round above the limits (twice the CPU time, one and a
// half times the memory) is measured again, and the benchmark fails only when
// every one of three rounds in a row is above them, as a busy machine can
// spoil one round but hardly three.
#include <sys/inotify.h>
#include <sys/wait.h>

#include <poll.h>

#include <spawn.h>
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
// Where the start-up should be, and where the benchmark fails.
constexpr double cpuGoal = 1.3;
constexpr double memoryGoal = 1.2;
constexpr double cpuLimit = 2.0;
constexpr double memoryLimit = 1.5;
constexpr auto readyTimeout = 60s;

struct Run {
    double cpuSeconds;
    long peakKiB;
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

// What the process has used so far: the CPU time of all its threads (the
// scheduler's count, in nanoseconds) and its peak resident memory.
std::optional<Run> usageSoFar(pid_t pid)
{
    const fs::path process = fs::path("/proc") / std::to_string(pid);
    std::error_code error;
    std::uint64_t nanoseconds = 0;
    for (const fs::directory_entry& thread : fs::directory_iterator(process / "task", error)) {
        std::uint64_t running = 0;
        if (std::ifstream(thread.path() / "schedstat") >> running)
            nanoseconds += running;
    }
    std::ifstream status(process / "status");
    long peakKiB = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            peakKiB = std::stol(line.substr(6));
    }
    if (error || nanoseconds == 0 || peakKiB == 0)
        return std::nullopt;
    return Run {static_cast<double>(nanoseconds) / 1e9, peakKiB};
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
// and its usage read then, so that the figure does not depend on how soon the
// benchmark looks and the shutdown does not count.
std::optional<Run> measure(const std::vector<std::string>& command, const fs::path& readyFile)
{
    fs::remove(readyFile);
    const FolderWatch watch(readyFile.parent_path());
    const pid_t pid = spawn(command);
    if (pid < 0)
        return std::nullopt;
    const bool ready = watch.waitFor(readyFile, std::chrono::steady_clock::now() + readyTimeout);
    int status = 0;
    std::optional<Run> used;
    bool ended = false;
    if (ready) {
        kill(pid, SIGSTOP);
        ended = waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status);
        if (!ended)
            used = usageSoFar(pid);
    }
    if (!ended) {
        kill(pid, ready ? SIGTERM : SIGKILL);
        kill(pid, SIGCONT);
        waitpid(pid, &status, 0);
    }
    if (!ready)
        std::fprintf(stderr, "%s was not ready within %lld s\n", command[0].c_str(), static_cast<long long>(readyTimeout.count()));
    else if (!used)
        std::fprintf(stderr, "the usage of %s could not be read from /proc\n", command[0].c_str());
    return used;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Comparison {
    Run first;
    Run second;
    double cpuRatio;
    double memoryRatio;
};

// The two commands take turns, and each ratio is the median of the ratios of
// the pairs run one after the other: a machine that is slower for a while
// slows both sides of the pairs it falls on. A first pair, not counted,
// brings both programs and their libraries into the page cache.
std::optional<Comparison> compare(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                  const fs::path& readyFile)
{
    std::vector<double> firstCpu, secondCpu, cpuRatios, memoryRatios;
    std::vector<long> firstMemory, secondMemory;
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
        firstCpu.push_back(a->cpuSeconds);
        secondCpu.push_back(b->cpuSeconds);
        firstMemory.push_back(a->peakKiB);
        secondMemory.push_back(b->peakKiB);
        cpuRatios.push_back(a->cpuSeconds / b->cpuSeconds);
        memoryRatios.push_back(static_cast<double>(a->peakKiB) / static_cast<double>(b->peakKiB));
    }
    return Comparison {Run {median(firstCpu), median(firstMemory)}, Run {median(secondCpu), median(secondMemory)},
                       median(cpuRatios), median(memoryRatios)};
}

void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void report(int round, const Comparison& measured)
{
    const auto& [quilmar, baseline, cpuRatio, memoryRatio] = measured;
    std::printf("round %d of at most %d\n", round, rounds);
    std::printf("  Quilmar start-up:   CPU %.3f s, peak memory %ld KiB (median of %d)\n", quilmar.cpuSeconds, quilmar.peakKiB, runs);
    std::printf("  smallest Qt window: CPU %.3f s, peak memory %ld KiB (median of %d)\n", baseline.cpuSeconds, baseline.peakKiB, runs);
    std::printf("  ratios (medians of the pairs): CPU %.2f (goal %.1f, CI limit %.1f), memory %.2f (goal %.1f, CI limit %.1f)\n",
                cpuRatio, cpuGoal, cpuLimit, memoryRatio, memoryGoal, memoryLimit);
    std::fflush(stdout);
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
        report(round, *measured);
        if (measured->cpuRatio <= cpuLimit && measured->memoryRatio <= memoryLimit) {
            result = 0;
            break;
        }
        if (round < rounds)
            std::printf("  above the CI limits: measured again\n");
        else
            std::printf("above the CI limits in %d rounds in a row\n", rounds);
    }
    fs::remove_all(root);
    return result;
}
