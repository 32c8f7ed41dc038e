#include "Ifh32/telegram/IfhCall.h"
#include "tests/Ifh32/Quorlin32/TestFolders.h"
#include "tests/Ifh32/e2e/FramedClient.h"
#include "tests/Ifh32/e2e/HostProcess.h"
#include "tests/support/Deadline.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

// The remote pair end to end, in real processes on 127.0.0.1: the runtime's
// side (ifhrun loading libQuorlin32.so), the network manager host with
// libDravik32.so, and the simulated interface handler behind it.
namespace remote::test {
namespace {

using Clock = std::chrono::steady_clock;
using kit::test::ChildProcess;
using quorlin::test::binFolder;

// Longest wait for one result line of a step that does not wait on purpose.
constexpr int kStepMs = 5000;

// The value of "name=" in a result line ("" when it is not there); a text
// value without its quotes.
std::string field(const std::string& line, const std::string& name)
{
    std::smatch found;
    if (std::regex_search(line, found, std::regex(" " + name + "=(\"[^\"]*\"|\\S*)"))) {
        const std::string value = found[1];
        return value.starts_with('"') ? value.substr(1, value.size() - 2) : value;
    }
    return {};
}

int number(const std::string& line, const std::string& name)
{
    const std::string value = field(line, name);
    return value.empty() ? -1 : std::stoi(value);
}

long long millisSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// True once the named event (a FIFO) holds no mark any more, that is once
// its holder has taken it; false when that does not happen within a generous time.
bool eventTaken(const std::filesystem::path& fifo)
{
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool taken = kit::test::waitFor(
        [fd] {
            int pending = -1;
            return ::ioctl(fd, FIONREAD, &pending) == 0 && pending == 0;
        },
        std::chrono::milliseconds(kStepMs), std::chrono::milliseconds(10));
    ::close(fd);
    return taken;
}

// The runtime's side: one ifhrun process, fed one step at a time.
class Runtime {
public:
    explicit Runtime(const std::filesystem::path& iniFile)
        : process_(binFolder() / "ifhrun", {iniFile.string()})
    {
        startup_ = process_.readLine(kStepMs).value_or("");
    }

    const std::string& startup() const { return startup_; }

    // The step's result line; empty when none comes within the time.
    std::string step(const std::string& line, int timeoutMs = kStepMs)
    {
        if (!process_.writeLine(line))
            return {};
        return result(timeoutMs);
    }
    // Begins a step whose result line the test reads later.
    bool send(const std::string& line) { return process_.writeLine(line); }
    std::string result(int timeoutMs = kStepMs) { return process_.readLine(timeoutMs).value_or(""); }

    // Lock, check, INIT 1 and INIT 2, as the runtime begins a use; INIT 2's line.
    std::string begin()
    {
        step("lock");
        step("check");
        step("INIT 1 1");
        return step("INIT 2 SIMUL");
    }

    // Ends the script; the shutdown line, then how the process ended.
    std::string finish()
    {
        process_.closeInput();
        return process_.readLine(kStepMs).value_or("");
    }
    std::optional<kit::test::ExitStatus> ended() { return process_.wait(kStepMs); }
    // Kills the process, whatever it is doing, and waits until it is gone.
    void kill()
    {
        process_.signal(SIGKILL);
        process_.wait(kStepMs);
    }

private:
    ChildProcess process_;
    std::string startup_;
};

class RemotePair : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_.start()); }

    // A runtime with the client INI (lines ending LF) in a file of its own.
    std::unique_ptr<Runtime> runtime(const std::string& configurationLines = "", const std::string& tcpLines = "")
    {
        const std::filesystem::path ini = folder_.path() / ("runtime" + std::to_string(++runtimes_) + ".ini");
        std::string text;
        for (char c : clientIni(host_.port(), configurationLines, tcpLines))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        kit::test::writeFile(ini, text);
        auto started = std::make_unique<Runtime>(ini);
        EXPECT_EQ(started->startup().rfind("startup result=0 ", 0), 0u) << started->startup();
        return started;
    }

    // Named events and traces stay in this folder.
    quorlin::test::RuntimeFolder folder_;
    HostProcess host_;
    int runtimes_ = 0;
};

TEST_F(RemotePair, OneUseFromStartupToShutdown)
{
    auto runtime = this->runtime();
    EXPECT_EQ(runtime->step("lock").rfind("lock result=1 ", 0), 0u);
    EXPECT_EQ(number(runtime->step("check"), "result"), 0);
    EXPECT_EQ(number(runtime->step("INIT 1 1"), "result"), 0);
    const std::string init = runtime->step("INIT 2 SIMUL");
    EXPECT_EQ(number(init, "result"), 0) << init;
    EXPECT_EQ(number(init, "parameter"), 0) << init;

    for (const char* local : {"COMPATIBILITY", "TRACE", "INVALIDATEFILES"})
        EXPECT_EQ(number(runtime->step(local), "result"), 0) << local;
    const std::string version = runtime->step("GETVERSION");
    EXPECT_EQ(number(version, "result"), 0) << version;
    EXPECT_EQ(field(version, "text"), "SIM interface handler 1.00") << version;
    EXPECT_EQ(number(runtime->step("BREAK"), "result"), 0);

    const std::string set = runtime->step("PASSSETCONFIG Adapter K-LINE 2");
    EXPECT_EQ(number(set, "result"), 0) << set;
    EXPECT_EQ(number(set, "parameter"), 1) << set << " (accepted)";
    const std::string got = runtime->step("PASSGETCONFIG Adapter");
    EXPECT_EQ(field(got, "config"), "Adapter") << got;
    EXPECT_EQ(number(got, "type"), ifh::CONFIG_TEXT) << got;
    EXPECT_EQ(field(got, "value"), "K-LINE") << got << " (a value is one word in the result line)";
    EXPECT_EQ(number(runtime->step("NOTIFYCONFIG IfhTrace 10 55 2"), "result"), 0);
    const std::string notified = runtime->step("PASSGETCONFIG IfhTrace");
    EXPECT_EQ(number(notified, "id"), 10) << notified;
    EXPECT_EQ(number(notified, "type"), ifh::CONFIG_INT16) << notified;
    EXPECT_EQ(number(notified, "value"), 2) << notified;
    EXPECT_EQ(field(runtime->step("GETPOWERSTATE"), "words"), "12000,11800,1,0");

    // Control-unit functions, their answers collected by status polls.
    struct Async {
        const char* call;
        int status;
        std::string result;
        int length;
    };
    const Async functions[] = {
        {"OPEN echo", ifh::IFH_STATUS_DONE, "echo", 5}, // the text travels with its zero byte
        {"SENDECUTEL echo;abc", ifh::IFH_STATUS_DONE, "echo;abc", 8},
        {"SETECUCOMM delay=200;echo", ifh::IFH_STATUS_DONE, "delay=200;echo", 14},
        {"GETBATTERYVOLTAGE", ifh::IFH_STATUS_DONE, "", 0},
        {"SENDANDRECVINTERFACETEL delay=1500;echo", ifh::IFH_STATUS_DONE, "delay=1500;echo", 15},
    };
    for (const Async& function : functions) {
        EXPECT_EQ(number(runtime->step(function.call), "result"), 0) << function.call;
        const std::string status = runtime->step("poll");
        EXPECT_EQ(number(status, "result"), 0) << function.call << ": " << status;
        EXPECT_EQ(number(status, "parameter"), function.status) << function.call << ": " << status;
        EXPECT_EQ(number(runtime->step("GETIFHERROR"), "parameter"), 0) << function.call;
        const std::string result = runtime->step("GETRESULT");
        EXPECT_EQ(number(result, "result"), 0) << function.call << ": " << result;
        EXPECT_EQ(field(result, "text"), function.result) << function.call << ": " << result;
        EXPECT_EQ(number(result, "length"), function.length) << result;
    }

    EXPECT_EQ(number(runtime->step("SENDECUTEL fail=5"), "result"), 0);
    const std::string failed = runtime->step("poll");
    EXPECT_EQ(number(failed, "result"), 0) << failed;
    EXPECT_EQ(number(failed, "parameter"), ifh::IFH_STATUS_FAILED) << failed;
    EXPECT_EQ(number(runtime->step("GETIFHERROR"), "parameter"), 5);
    EXPECT_EQ(number(runtime->step("GETRESULT"), "length"), 0);

    EXPECT_EQ(number(runtime->step("SENDECUTEL error=21"), "result"), 0);
    const std::string refused = runtime->step("poll");
    EXPECT_EQ(number(refused, "result"), 21) << refused;
    EXPECT_EQ(number(refused, "parameter"), ifh::IFH_STATUS_FAILED) << refused;

    EXPECT_EQ(number(runtime->step("10"), "result"), ifh::IFH_GENERAL_FAILURE) << "rejected without the service";
    EXPECT_EQ(number(runtime->step("END"), "result"), 0);
    EXPECT_EQ(runtime->step("exit").rfind("exit ", 0), 0u);
    EXPECT_EQ(runtime->step("unlock").rfind("unlock ", 0), 0u);
    EXPECT_EQ(runtime->finish().rfind("shutdown ", 0), 0u);
    const auto ended = runtime->ended();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->signal, 0);
    EXPECT_EQ(ended->code, 0);

    // END gave the interface free: the next runtime uses it.
    EXPECT_EQ(number(this->runtime()->begin(), "result"), 0);
}

TEST_F(RemotePair, SecondClientIsRefusedUntilTheOwnerEnds)
{
    auto owner = runtime();
    auto other = runtime();
    ASSERT_EQ(number(owner->begin(), "result"), 0);

    const std::string refused = other->begin();
    EXPECT_EQ(number(refused, "result"), ifh::IFH_IN_USE) << refused;
    EXPECT_EQ(field(owner->step("GETVERSION"), "text"), "SIM interface handler 1.00") << "the owner goes on";

    EXPECT_EQ(number(owner->step("END"), "result"), 0);
    const std::string served = other->step("INIT 2 SIMUL");
    EXPECT_EQ(number(served, "result"), 0) << served;
    EXPECT_EQ(field(other->step("GETVERSION"), "text"), "SIM interface handler 1.00");
    EXPECT_EQ(number(owner->step("INIT 2 SIMUL"), "result"), ifh::IFH_IN_USE) << "now the first one waits";
}

TEST_F(RemotePair, OwnerKilledDuringACallLeavesTheInterfaceAfterTheOwnerTimeOut)
{
    // Long enough for the other runtime's first steps also on a busy machine.
    const int ownerTimeoutMs = kit::test::deadline(std::chrono::milliseconds(2000));
    ASSERT_TRUE(host_.start(0, "TimeoutOwner=" + std::to_string(ownerTimeoutMs) + "\r\n"));
    auto owner = runtime();
    auto other = runtime();
    ASSERT_EQ(number(owner->begin(), "result"), 0);
    ASSERT_EQ(number(owner->step("SENDECUTEL delay=30000"), "result"), 0);
    ASSERT_TRUE(host_.awaitHandlerEvent("SENDECUTEL")) << "the function runs behind the service";
    EXPECT_EQ(owner->step("poll", 300), "") << "the owner waits for its function";
    const Clock::time_point killed = Clock::now();
    owner->kill();

    const std::string refused = other->begin();
    EXPECT_EQ(number(refused, "result"), ifh::IFH_IN_USE) << refused;
    EXPECT_LT(millisSince(killed), ownerTimeoutMs) << "refused while the owner's time runs";

    // The host notices the closed connection once the service's status wait
    // for the function is over, later still on a busy machine.
    std::string init;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        init = other->step("INIT 2 SIMUL");
    } while (number(init, "result") == ifh::IFH_IN_USE
             && millisSince(killed) < ownerTimeoutMs + kit::test::deadline(std::chrono::milliseconds(5000)));
    EXPECT_EQ(number(init, "result"), 0) << init;
    EXPECT_GE(millisSince(killed), ownerTimeoutMs) << "not before the owner's time is up";
    EXPECT_EQ(field(other->step("GETVERSION"), "text"), "SIM interface handler 1.00");
}

TEST_F(RemotePair, HostKilledDuringAnAsynchronousFunction)
{
    // Poll budget of SENDECUTEL: (3000 + 1000) / 1000 + 1 = 5 polls.
    auto runtime = this->runtime("", "TimeoutReceive=1000\nTimeoutFunction=3000\n");
    ASSERT_EQ(number(runtime->begin(), "result"), 0);
    ASSERT_EQ(number(runtime->step("PASSSETCONFIG IfhTrace 3"), "result"), 0);
    ASSERT_EQ(number(runtime->step("SENDECUTEL delay=30000;echo"), "result"), 0);
    ASSERT_TRUE(host_.awaitHandlerEvent("SENDECUTEL")) << "the function runs behind the service";

    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(runtime->send("poll"));
    host_.process().signal(SIGKILL);
    // Gone only once it is reaped: until then its listener may still take a connection.
    host_.process().wait(kStepMs);
    const std::string status = runtime->result(3000);
    EXPECT_LT(millisSince(start), 2500) << status;
    EXPECT_EQ(number(status, "parameter"), ifh::IFH_STATUS_FAILED) << status;
    EXPECT_EQ(number(status, "result"), 164 - 9) << status << ": the connection closed, network error -15";
    EXPECT_LT(number(status, "polls"), 5) << status << ": within the budget";

    // With the host gone, requests fail at once.
    const Clock::time_point down = Clock::now();
    const std::string gone = runtime->step("GETVERSION");
    EXPECT_EQ(number(gone, "result"), 155 - 9) << gone << ": connect refused, network error -6";
    EXPECT_LT(millisSince(down), 2000);

    // The host comes back at its port; the next INIT connects anew and brings
    // the changed configuration to the new local handler.
    const int port = host_.port();
    bool restarted = false;
    for (int attempt = 0; attempt < 20 && !restarted; ++attempt) {
        restarted = host_.start(port);
        if (!restarted)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(restarted) << "port " << port;
    const std::string init = runtime->step("INIT 2 SIMUL");
    EXPECT_EQ(number(init, "result"), 0) << init;
    const std::string item = runtime->step("PASSGETCONFIG IfhTrace");
    EXPECT_EQ(number(item, "parameter"), 1) << item;
    EXPECT_EQ(number(item, "id"), 10) << item;
    EXPECT_EQ(number(item, "type"), ifh::CONFIG_INT16) << item;
    EXPECT_EQ(number(item, "value"), 3) << item;

    EXPECT_EQ(runtime->finish().rfind("shutdown ", 0), 0u);
    const auto ended = runtime->ended();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->signal, 0);
    EXPECT_EQ(ended->code, 0);
}

// A frame head announcing length bytes, followed by the bytes given.
ifh::test::Bytes framed(std::uint16_t length, ifh::test::Bytes body)
{
    body.insert(body.begin(), {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)});
    return body;
}

TEST_F(RemotePair, MalformedTrafficIsAnsweredOrDropped)
{
    using ifh::test::Bytes;
    const std::uint32_t unknown = 0xFFFFFFFF;

    const netframe::Hello hello{9999, "RAWCLIENT"};
    FramedClient garbage(host_.port(), std::nullopt);
    ASSERT_TRUE(garbage.connected());
    garbage.sendRaw(Bytes{'G', 'A', 'R', 'B', 'A', 'G', 'E', 0, 1, 2, 3});
    EXPECT_TRUE(garbage.closedByHost()) << "no hello: a frame of 16711 bytes announced";

    FramedClient shortFrame(host_.port(), hello);
    shortFrame.send(Bytes{'T', 'M', 10, 0, 0, 1, 0, 0, 7, 0});
    const ifh::test::Reply tooShort = shortFrame.reply();
    EXPECT_EQ(tooShort.sequence, unknown);
    EXPECT_EQ(tooShort.command, unknown);
    EXPECT_EQ(tooShort.word(0), 10);

    FramedClient lyingHeader(host_.port(), hello);
    Bytes telegram = ifh::test::Request(3, ifh::FN_GETVERSION).word(81).bytes();
    telegram[2] = static_cast<std::uint8_t>(telegram.size() + 4);
    lyingHeader.send(telegram);
    const ifh::test::Reply lying = lyingHeader.reply();
    EXPECT_EQ(lying.sequence, unknown);
    EXPECT_EQ(lying.word(0), 10);

    FramedClient lyingItem(host_.port(), hello);
    Bytes init = ifh::test::initRequest().bytes();
    init[init.size() - 6 - 2] = 200; // text 2 claims 200 bytes
    init[0 + 8] = 7;                 // sequence 7
    lyingItem.send(init);
    const ifh::test::Reply item = lyingItem.reply();
    EXPECT_EQ(item.sequence, 7u);
    EXPECT_EQ(item.command, unknown);
    EXPECT_EQ(item.word(0), 10);

    FramedClient overlong(host_.port(), hello);
    overlong.sendRaw(framed(2049, Bytes(2049, 'x')));
    EXPECT_TRUE(overlong.closedByHost()) << "a frame above 2048 bytes";

    FramedClient announcedOnly(host_.port(), hello);
    announcedOnly.sendRaw(framed(60000, Bytes(10, 'x')));
    EXPECT_TRUE(announcedOnly.closedByHost()) << "a length above 2048 bytes announced";

    // A frame that never arrives in full holds its own connection only.
    FramedClient stalled(host_.port(), hello);
    stalled.sendRaw(framed(100, Bytes(10, 'x')));

    auto runtime = this->runtime();
    const std::string init2 = runtime->begin();
    EXPECT_EQ(number(init2, "result"), 0) << init2;
    EXPECT_EQ(field(runtime->step("GETVERSION"), "text"), "SIM interface handler 1.00");
    EXPECT_EQ(number(runtime->step("END"), "result"), 0);
}

TEST_F(RemotePair, NewConnectEventMakesTheNextRequestConnectAnew)
{
    auto runtime = this->runtime("SystemTraceNet=1\nTracePath=" + folder_.path().string() + "\n");
    ASSERT_EQ(number(runtime->begin(), "result"), 0);
    ASSERT_EQ(number(runtime->step("GETVERSION"), "result"), 0);
    const std::filesystem::path trace = folder_.path() / "trace.net";
    ASSERT_EQ(countOf(kit::test::readFile(trace), " CONNECT "), 1) << kit::test::readFile(trace);

    ChildProcess setevent(binFolder() / "setevent", {"QEL_vmlib_new_connect"});
    const auto set = setevent.wait(kStepMs);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->code, 0);
    // The connection thread takes the event; the next request acts on it.
    EXPECT_TRUE(eventTaken(folder_.path() / "QEL_vmlib_new_connect")) << "the connection thread took the event";
    EXPECT_EQ(countOf(kit::test::readFile(trace), " CONNECT "), 1) << "nothing happens before the next request";

    const std::string version = runtime->step("GETVERSION");
    EXPECT_EQ(field(version, "text"), "SIM interface handler 1.00") << version << ": the new session still owns";
    const std::string lines = kit::test::readFile(trace);
    EXPECT_EQ(countOf(lines, " CONNECT "), 2) << lines;
    EXPECT_EQ(countOf(lines, " CLOSE "), 1) << lines;
}

TEST_F(RemotePair, StoppedHostTimesOutASynchronousCall)
{
    auto runtime = this->runtime("", "TimeoutReceive=1000\n");
    ASSERT_EQ(number(runtime->begin(), "result"), 0);

    ASSERT_TRUE(host_.process().signal(SIGSTOP));
    const Clock::time_point start = Clock::now();
    const std::string version = runtime->step("GETVERSION");
    const long long waited = millisSince(start);
    EXPECT_EQ(number(version, "result"), 159 - 9) << version << ": receive time-out, network error -10";
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, 3000);

    ASSERT_TRUE(host_.process().signal(SIGCONT));
    const std::string again = runtime->step("GETVERSION");
    EXPECT_EQ(field(again, "text"), "SIM interface handler 1.00") << again << ": a new connection, same owner";
}

}
}
