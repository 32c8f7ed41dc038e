/*
 * Runs the network manager host as a child process in a folder of its own, tells the tests its
 * port, and reads per-process CPU time and context switches from the system. start writes the
 * host's corvane.ini, spawns nmhost with the Dravik32 library, and waits for the line that reports
 * the listening port. awaitHandlerEvent then polls the events file the simulated handler writes
 * into that folder. Any host started earlier is killed first, so one HostProcess runs one host at
 * a time.
 */
#include "tests/Ifh32/e2e/HostProcess.h"

#include "platform/library/LibraryName.h"
#include "tests/Ifh32/Quorlin32/TestFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Deadline.h"

#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>
#include <vector>

namespace remote::test {

namespace {

constexpr int kListeningMs = 5000;
// Longest wait for an event of the simulated handler.
constexpr std::chrono::milliseconds kHandlerEvent{10000};

// True when a line of the text is the event or the event with its detail ("INIT:1:1").
bool hasEvent(const std::string& lines, const std::string& event)
{
    std::istringstream in(lines);
    // A line matches when it equals the event or continues with ':' after it, so "INIT" finds
    // "INIT:1:1" but not "INITX".
    for (std::string line; std::getline(in, line);) {
        if (line == event || line.starts_with(event + ":"))
            return true;
    }
    return false;
}

}

bool HostProcess::start(int port, const std::string& tcpLines, int descriptorLimit)
{
    kill();
    kit::test::writeFile(folder_ / "corvane.ini", "[Configuration]\r\nInterface=SIM\r\n[TCP]\r\nPort="
                                                       + std::to_string(port) + "\r\n" + tcpLines);
    const std::filesystem::path bin = quorlin::test::binFolder();
    // A file left by an earlier host is removed, so its events cannot satisfy awaitHandlerEvent
    // for this one.
    std::filesystem::remove(folder_ / "handler-events.txt");
    // The child inherits the variable, which is empty with NotLogged; it is restored when
    // handlerEvents goes out of scope at the end of start.
    const kit::test::ScopedEnv handlerEvents(
        "KIT_IFHSIM_EVENTS", events_ == HandlerEvents::Logged ? (folder_ / "handler-events.txt").string() : "");
    // The child inherits the limit; this process has it only while it starts the child.
    rlimit previous{};
    const bool limited = descriptorLimit > 0 && getrlimit(RLIMIT_NOFILE, &previous) == 0;
    if (limited) {
        // Only the soft limit is lowered and the hard limit is kept, which is what allows the
        // earlier value to be set again after the spawn.
        const rlimit lowered{static_cast<rlim_t>(descriptorLimit), previous.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return false;
    }
    process_ = std::make_unique<kit::test::ChildProcess>(
        bin / "nmhost", std::vector<std::string>{(bin / *kit::nativeLibraryFileName("Dravik32.dll")).string()},
        folder_.path());
    if (limited)
        setrlimit(RLIMIT_NOFILE, &previous);
    const std::optional<std::string> line = process_->readLine(kListeningMs);
    std::smatch found;
    if (!line || !std::regex_search(*line, found, std::regex("listening on 127\\.0\\.0\\.1 port (\\d+)")))
        return false;
    // The port is read from the host's own line, so a start with port 0 learns the port the system
    // chose.
    port_ = std::stoi(found[1]);
    return true;
}

void HostProcess::kill()
{
    if (!process_)
        return;
    process_->signal(SIGKILL);
    // Waits up to 5000 ms for the killed child to be reaped before releasing it.
    process_->wait(kListeningMs);
    process_.reset();
}

bool HostProcess::awaitHandlerEvent(const std::string& event) const
{
    if (events_ == HandlerEvents::NotLogged)
        return false;
    // The events file is read again every 10 ms, for at most 10 s.
    return kit::test::waitFor([&] { return hasEvent(kit::test::readFile(folder_ / "handler-events.txt"), event); },
                              kHandlerEvent, std::chrono::milliseconds(10));
}

double cpuMillis(pid_t pid)
{
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    // For example, 2 s and 500000000 ns give 2500 ms.
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

long contextSwitches(pid_t pid)
{
    // "voluntary_ctxt_switches:" and "nonvoluntary_ctxt_switches:".
    constexpr std::string_view kField = "voluntary_ctxt_switches:";
    std::error_code error;
    long switches = 0;
    bool found = false;
    for (const auto& thread :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(thread.path() / "status");
        for (std::string line; std::getline(status, line);) {
            // find matches both the voluntary and the nonvoluntary line, because the first is the
            // tail of the second, so every thread adds both counts to the sum.
            const std::size_t at = line.find(kField);
            if (at != std::string::npos) {
                switches += std::stol(line.substr(at + kField.size()));
                found = true;
            }
        }
    }
    // The result is -1 when the task folder cannot be listed or when no thread shows the field.
    return error || !found ? -1 : switches;
}

std::string clientIni(int port, const std::string& configurationLines, const std::string& tcpLines)
{
    // configurationLines goes straight before "[TCP]", so each of its lines must end with LF.
    return "[Configuration]\nNetworkProtocol=TCP\n" + configurationLines + "[TCP]\nRemoteHost=127.0.0.1\nPort="
        + std::to_string(port) + "\nTimeoutConnect=2000\n" + tcpLines;
}

}
