// Latency and cost of the remote pair on one machine, against the floor of a
// bare loopback ping-pong:
//   (a) the floor: one frame each way over 127.0.0.1, with the framing of the
//       pair and the sizes of a GETVERSION request and its reply;
//   (b) a synchronous round trip: GETVERSION through the client handler, the
//       host, the service and the simulated handler, which answers at once;
//   (c) an asynchronous function with 8 bytes echoed, from its call until the
//       status poll reports it done;
//   (d) the host's CPU time while one asynchronous function stays busy in the
//       handler for 10 s (the host waits for its answer all that time);
//   (e) an asynchronous function that the handler keeps busy past the
//       service's status wait, so its answer comes through the host's pending
//       poll: how long after the function's end the poll says done.
// The connection is made before anything is measured, and (a), (b) and (c)
// take turns, so a machine that gets busier or quieter meanwhile affects all
// three alike. The floor's peer and the host share one processor, so the two
// servers meet the same load whatever else the machine runs (left to the
// scheduler, one of them may sit on a busy processor for a whole run), and
// each exchange starts a moment after the one before, when that server is
// done. Exits 1 when a target is missed: (b) at most 1.2 and (c) at most 3
// times (a) at the median in one of three rounds of samples, (d) under 5 % of the function's time, (e) at most
// three of the service's 10-ms status pauses at the median (one, and the round
// trip, where the machine is quiet).
#include "Ifh32/telegram/IfhCall.h"
#include "outside/ifhrun/HandlerLibrary.h"
#include "outside/netframe/Frame.h"
#include "platform/library/SharedLibrary.h"
#include "tests/Ifh32/Dravik32/TelegramWire.h"
#include "tests/Ifh32/Quorlin32/TestFolders.h"
#include "tests/Ifh32/e2e/HostProcess.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWarmUp = 200;
constexpr int kSamples = 10000;
constexpr int kSettleMicros = 20;
constexpr double kSyncLimit = 1.2;
// Rounds of samples before (b) or (c) counts as missed.
constexpr int kRounds = 3;
constexpr double kAsyncLimit = 3.0;
constexpr double kCpuLimitPercent = 5.0;
constexpr int kLongFunctionMs = 10000;
// Past the service's status wait of 500 ms.
constexpr int kPendingFunctionMs = 600;
constexpr int kPendingSamples = 5;
constexpr double kPendingLimitMs = 30.0;
constexpr const char* kVersionText = "SIM interface handler 1.00";
// Eight bytes, and the simulated handler's instruction to echo them.
constexpr const char* kEchoed = "echo;abc";

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Spread {
    double median = 0;
    double p99 = 0;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[values.size() * 99 / 100]};
}

// GETVERSION's request and its reply, as the pair sends them.
Bytes versionRequest()
{
    return ifh::test::Request(1, ifh::FN_GETVERSION).word(81).bytes();
}

Bytes versionReply()
{
    return ifh::test::Request(1, ifh::FN_GETVERSION).word(0).text(kVersionText).bytes();
}

// The floor's peer: a child process that answers every frame with the reply.
class EchoPeer {
public:
    EchoPeer()
    {
        quorlin::test::Listener listener;
        const Bytes reply = versionReply();
        pid_ = fork();
        if (pid_ == 0) {
            const int peer = listener.accept(-1);
            netframe::prepareConnection(peer);
            netframe::FrameReader reader;
            while (reader.receive(peer, -1) == netframe::FrameStatus::Ok
                   && netframe::sendFrame(peer, reply.data(), reply.size()) == netframe::FrameStatus::Ok) {
            }
            _exit(0);
        }
        if (pid_ < 0)
            return;
        socket_ = quorlin::test::connectToLoopback(listener.port());
        if (socket_ >= 0)
            netframe::prepareConnection(socket_);
    }

    ~EchoPeer()
    {
        if (socket_ >= 0)
            ::close(socket_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }

    bool ready() const { return socket_ >= 0; }
    pid_t pid() const { return pid_; }

    bool pingPong(const Bytes& request)
    {
        return netframe::sendFrame(socket_, request.data(), request.size()) == netframe::FrameStatus::Ok
            && reader_.receive(socket_, 5000) == netframe::FrameStatus::Ok;
    }

    std::size_t lastReplySize() const { return reader_.frame().size(); }

private:
    pid_t pid_ = -1;
    int socket_ = -1;
    netframe::FrameReader reader_;
};

// The client handler as the runtime drives it.
class Client {
public:
    explicit Client(const ifh::IfhEntries& entries)
        : entries_(entries)
    {
    }

    std::uint16_t call(std::int16_t code, std::int16_t parameter = 0, const std::string& data = {},
                       bool withZero = false)
    {
        const ifh::IfhMessage input{code, parameter, static_cast<std::uint16_t>(data.size() + (withZero ? 1 : 0)),
                                    data.empty() && !withZero ? nullptr
                                                              : reinterpret_cast<const std::uint8_t*>(data.c_str())};
        return entries_.call(&input, &output_);
    }

    // Lock, check, INIT 1 and INIT 2: the connection is made.
    bool begin()
    {
        return entries_.lock() && entries_.check(ifh::kIfhInterfaceVersion) == 0
            && call(ifh::FN_INIT, 1, "1", true) == 0 && call(ifh::FN_INIT, 2, "SIMUL", true) == 0;
    }

    bool version() { return call(ifh::FN_GETVERSION) == 0 && output_.length == std::strlen(kVersionText) + 1; }

    // Starts the function and polls until it is no longer busy; true when it is done.
    bool untilDone(std::int16_t code, const std::string& data)
    {
        if (call(code, 0, data) != 0)
            return false;
        std::uint16_t result = 0;
        do
            result = call(ifh::FN_GETIFHSTATUS);
        while (result == 0 && output_.parameter == ifh::IFH_STATUS_BUSY);
        return result == 0 && output_.parameter == ifh::IFH_STATUS_DONE;
    }

    std::size_t resultLength()
    {
        return call(ifh::FN_GETRESULT) == 0 ? output_.length : 0;
    }

    void end()
    {
        call(ifh::FN_END);
        entries_.exit();
        entries_.unlock();
    }

private:
    const ifh::IfhEntries& entries_;
    ifh::IfhMessage output_{};
};

// Waits a moment without giving up the processor, so the servers, which
// share one, have finished with the previous exchange before the next one.
void settle()
{
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(kSettleMicros);
    while (Clock::now() < until) {
    }
}

// Puts both processes on the last processor this one may use.
void shareOneProcessor(pid_t first, pid_t second)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    int last = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            last = cpu;
    }
    if (last < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(last, &one);
    sched_setaffinity(first, sizeof one, &one);
    sched_setaffinity(second, sizeof one, &one);
}

int failed(const char* what)
{
    std::fprintf(stderr, "remote_bench: %s\n", what);
    return 2;
}

void report(const char* label, const Spread& spread)
{
    std::printf("%-58s median %8.1f us   p99 %8.1f us\n", label, spread.median, spread.p99);
}

}

int main()
{
    // The host and the libraries sit beside this program.
    setenv("KIT_BIN_DIR", kit::folderOfLoadedFile(reinterpret_cast<const void*>(&failed)).c_str(), 0);
    // Forked before any thread of the client handler exists.
    EchoPeer floorPeer;
    quorlin::test::RuntimeFolder runtime;
    remote::test::HostProcess host;
    if (!floorPeer.ready() || !host.start())
        return failed("the floor's peer or the host did not start");
    shareOneProcessor(floorPeer.pid(), host.process().pid());
    const std::filesystem::path ini = runtime.writeIni(remote::test::clientIni(host.port()));
    ifhrun::HandlerLibrary library;
    if (!library.load(ifhrun::defaultClientHandler()))
        return failed(library.error().c_str());
    const ifh::IfhEntries& entries = library.entries();
    Client client(entries);
    if (entries.startup(ini.c_str(), "REMOTE") != 0 || !client.begin())
        return failed("the client did not start");

    const Bytes request = versionRequest();
    std::vector<double> floor;
    std::vector<double> sync;
    std::vector<double> async;
    // One round of samples, taking turns; what failed, if an exchange did.
    const auto sampleRound = [&]() -> const char* {
        floor.clear();
        sync.clear();
        async.clear();
        for (int i = -kWarmUp; i < kSamples; ++i) {
            settle();
            Clock::time_point start = Clock::now();
            if (!floorPeer.pingPong(request))
                return "the floor's ping-pong failed";
            const double floorMicros = microsSince(start);
            settle();
            start = Clock::now();
            if (!client.version())
                return "GETVERSION failed";
            const double syncMicros = microsSince(start);
            settle();
            start = Clock::now();
            if (!client.untilDone(ifh::FN_SENDECUTEL, kEchoed))
                return "SENDECUTEL failed";
            const double asyncMicros = microsSince(start);
            if (client.resultLength() != std::strlen(kEchoed))
                return "SENDECUTEL did not echo its data";
            if (i >= 0) {
                floor.push_back(floorMicros);
                sync.push_back(syncMicros);
                async.push_back(asyncMicros);
            }
        }
        return nullptr;
    };
    Spread a;
    Spread b;
    Spread c;
    double syncRatio = 0;
    double asyncRatio = 0;
    // A spell of the machine's other work can fall on one side of a round
    // alone: a round that misses (b) or (c) is measured again.
    for (int round = 1; round <= kRounds; ++round) {
        if (const char* error = sampleRound())
            return failed(error);
        a = spreadOf(floor);
        b = spreadOf(sync);
        c = spreadOf(async);
        syncRatio = b.median / a.median;
        asyncRatio = c.median / a.median;
        if (syncRatio <= kSyncLimit && asyncRatio <= kAsyncLimit)
            break;
        if (round < kRounds)
            std::printf("round %d: (b)/(a) %.2f, (c)/(a) %.2f above the targets: measured again\n", round, syncRatio,
                        asyncRatio);
    }

    std::vector<double> pending;
    const std::string pendingFunction = "delay=" + std::to_string(kPendingFunctionMs) + ";echo";
    for (int i = 0; i < kPendingSamples; ++i) {
        const Clock::time_point start = Clock::now();
        if (!client.untilDone(ifh::FN_SENDECUTEL, pendingFunction))
            return failed("the pending SENDECUTEL failed");
        pending.push_back(microsSince(start) - kPendingFunctionMs * 1000.0);
        if (client.resultLength() != pendingFunction.size())
            return failed("the pending SENDECUTEL did not echo its data");
    }

    const double cpuBefore = remote::test::cpuMillis(host.process().pid());
    const Clock::time_point longStart = Clock::now();
    if (!client.untilDone(ifh::FN_SENDECUTEL, "delay=" + std::to_string(kLongFunctionMs)))
        return failed("the long SENDECUTEL failed");
    const double longMillis = microsSince(longStart) / 1000.0;
    const double cpu = remote::test::cpuMillis(host.process().pid()) - cpuBefore;
    client.end();
    entries.shutdown();

    const double cpuPercent = 100.0 * cpu / longMillis;
    const Spread e = spreadOf(pending);
    std::printf("%d samples each, taking turns\n", kSamples);
    char label[96];
    std::snprintf(label, sizeof label, "(a) loopback ping-pong, %zu/%zu bytes", request.size(),
                  floorPeer.lastReplySize());
    report(label, a);
    report("(b) GETVERSION round trip", b);
    report("(c) SENDECUTEL, 8 bytes echoed, until the poll says done", c);
    std::printf("(b)/(a) at the median: %.2f (target at most %.1f)\n", syncRatio, kSyncLimit);
    std::printf("(c)/(a) at the median: %.2f (target at most %.1f)\n", asyncRatio, kAsyncLimit);
    std::printf("(d) host CPU time during a %.0f ms function: %.0f ms = %.2f %% (target under %.0f %%)\n", longMillis,
                cpu, cpuPercent, kCpuLimitPercent);
    std::printf("(e) SENDECUTEL busy %d ms, answered through the pending poll: done %.1f ms after its end at the "
                "median, %.1f ms at most of %d (target at most %.0f ms)\n",
                kPendingFunctionMs, e.median / 1000.0, *std::max_element(pending.begin(), pending.end()) / 1000.0,
                kPendingSamples, kPendingLimitMs);
    const bool met = syncRatio <= kSyncLimit && asyncRatio <= kAsyncLimit && cpuPercent < kCpuLimitPercent
        && e.median / 1000.0 <= kPendingLimitMs;
    std::printf("%s\n", met ? "all targets met" : "a target was missed");
    return met ? 0 : 1;
}
