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
// servers meet the same load whatever else the machine runs, and each
// exchange starts a moment after the one before, when that server is done.
// The simulated handler logs nothing: the stand-in is not measured.
//
// The times to the floor are printed on every run; they depend on how soon
// the machine's cores wake (idle cores make the floor ten times slower) and so
// decide nothing. What fails the run is what no machine of the kind changes:
// how often the threads of both sides are switched out per telegram exchanged
// (each side once when it waits for the other; a thread hop, an extra wait or
// a sleep on the round trip adds at least one more), which for (b) and (c) may
// exceed the floor's by at most half a switch; and (d) at
// least 5 % of the function's time, (e) more than three of the service's
// 10-ms status pauses at the median. Exits 1 then.
#include "Ifh32/telegram/IfhCall.h"
#include "outside/ifhrun/HandlerLibrary.h"
#include "outside/netframe/Frame.h"
#include "platform/library/SharedLibrary.h"
#include "tests/Ifh32/Dravik32/TelegramWire.h"
#include "tests/Ifh32/Quorlin32/TestFolders.h"
#include "tests/Ifh32/e2e/HostProcess.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWarmUp = 200;
constexpr int kSamples = 10000;
// Exchanges of each kind whose context switches are counted.
constexpr int kCounted = 2000;
constexpr int kSettleMicros = 20;
// Where the synchronous round trip should be against the floor's time.
constexpr double kSyncGoal = 1.15;
// Context switches per exchange that (b) and (c) may have beyond the floor's.
constexpr double kExtraSwitchesLimit = 0.5;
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

// How often the threads of both sides of an exchange were switched out, per
// exchange: this process is the client's side (all its threads), the server
// the floor's peer or the host.
struct PerExchange {
    double clientSwitches = 0;
    // Negative where /proc cannot be read.
    double serverSwitches = -1;
};

long ownSwitches()
{
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    return own.ru_nvcsw + own.ru_nivcsw;
}

// Runs the exchange kCounted times, each a moment after the one before.
template <class Exchange>
std::optional<PerExchange> counted(pid_t server, Exchange exchange)
{
    const long clientBefore = ownSwitches();
    const long serverBefore = remote::test::contextSwitches(server);
    for (int i = 0; i < kCounted; ++i) {
        settle();
        if (!exchange())
            return std::nullopt;
    }
    const long serverAfter = remote::test::contextSwitches(server);
    PerExchange per;
    per.clientSwitches = static_cast<double>(ownSwitches() - clientBefore) / kCounted;
    if (serverBefore >= 0 && serverAfter >= 0)
        per.serverSwitches = static_cast<double>(serverAfter - serverBefore) / kCounted;
    return per;
}

// The switches of both sides, or of the client's alone where the server's
// are not known for both figures compared.
double comparableSwitches(const PerExchange& figure, const PerExchange& floor)
{
    const bool bothSides = figure.serverSwitches >= 0 && floor.serverSwitches >= 0;
    return figure.clientSwitches + (bothSides ? figure.serverSwitches : 0);
}

void reportCounts(const char* label, const PerExchange& figure, const PerExchange& floor)
{
    std::printf("%-10s context switches per exchange %.2f (client %.2f, server ", label,
                comparableSwitches(figure, floor), figure.clientSwitches);
    if (figure.serverSwitches >= 0)
        std::printf("%.2f)\n", figure.serverSwitches);
    else
        std::printf("not counted: no /proc)\n");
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
    remote::test::HostProcess host(remote::test::HostProcess::HandlerEvents::NotLogged);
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
    for (int i = -kWarmUp; i < kSamples; ++i) {
        settle();
        Clock::time_point start = Clock::now();
        if (!floorPeer.pingPong(request))
            return failed("the floor's ping-pong failed");
        const double floorMicros = microsSince(start);
        settle();
        start = Clock::now();
        if (!client.version())
            return failed("GETVERSION failed");
        const double syncMicros = microsSince(start);
        settle();
        start = Clock::now();
        if (!client.untilDone(ifh::FN_SENDECUTEL, kEchoed))
            return failed("SENDECUTEL failed");
        const double asyncMicros = microsSince(start);
        if (client.resultLength() != std::strlen(kEchoed))
            return failed("SENDECUTEL did not echo its data");
        if (i >= 0) {
            floor.push_back(floorMicros);
            sync.push_back(syncMicros);
            async.push_back(asyncMicros);
        }
    }
    const Spread a = spreadOf(floor);
    const Spread b = spreadOf(sync);
    const Spread c = spreadOf(async);

    // The service answers a function that is done at once with its status
    // and result in one telegram: (c) is one exchange, like (b).
    const std::optional<PerExchange> floorCounts
        = counted(floorPeer.pid(), [&] { return floorPeer.pingPong(request); });
    const std::optional<PerExchange> syncCounts = counted(host.process().pid(), [&] { return client.version(); });
    const std::optional<PerExchange> asyncCounts
        = counted(host.process().pid(), [&] { return client.untilDone(ifh::FN_SENDECUTEL, kEchoed); });
    if (!floorCounts || !syncCounts || !asyncCounts)
        return failed("an exchange failed while its context switches were counted");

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
    std::printf("(b)/(a) at the median: %.2f (goal at most %.2f where the cores are kept awake)\n",
                b.median / a.median, kSyncGoal);
    std::printf("(c)/(a) at the median: %.2f\n", c.median / a.median);
    std::printf("%d exchanges of each counted:\n", kCounted);
    reportCounts("(a) floor", *floorCounts, *floorCounts);
    reportCounts("(b)", *syncCounts, *floorCounts);
    reportCounts("(c)", *asyncCounts, *floorCounts);
    const double switchLimit = comparableSwitches(*floorCounts, *floorCounts) + kExtraSwitchesLimit;
    const bool switchesMet = comparableSwitches(*syncCounts, *floorCounts) <= switchLimit
        && comparableSwitches(*asyncCounts, *floorCounts) <= switchLimit;
    std::printf("context switches per exchange of (b) and (c): %s the floor's and %.1f (%.2f)\n",
                switchesMet ? "within" : "ABOVE", kExtraSwitchesLimit, switchLimit);
    std::printf("(d) host CPU time during a %.0f ms function: %.0f ms = %.2f %% (target under %.0f %%)\n", longMillis,
                cpu, cpuPercent, kCpuLimitPercent);
    std::printf("(e) SENDECUTEL busy %d ms, answered through the pending poll: done %.1f ms after its end at the "
                "median, %.1f ms at most of %d (target at most %.0f ms)\n",
                kPendingFunctionMs, e.median / 1000.0, *std::max_element(pending.begin(), pending.end()) / 1000.0,
                kPendingSamples, kPendingLimitMs);
    const bool met = switchesMet && cpuPercent < kCpuLimitPercent && e.median / 1000.0 <= kPendingLimitMs;
    std::printf("%s\n", met ? "all targets met" : "a target was missed");
    return met ? 0 : 1;
}
