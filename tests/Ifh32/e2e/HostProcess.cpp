#include "tests/Ifh32/e2e/HostProcess.h"

#include "platform/library/LibraryName.h"
#include "tests/Ifh32/Quorlin32/TestFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Deadline.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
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
    std::filesystem::remove(folder_ / "handler-events.txt");
    const kit::test::ScopedEnv handlerEvents("KIT_IFHSIM_EVENTS", (folder_ / "handler-events.txt").string());
    // The child inherits the limit; this process has it only while it starts the child.
    rlimit previous{};
    const bool limited = descriptorLimit > 0 && getrlimit(RLIMIT_NOFILE, &previous) == 0;
    if (limited) {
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
    port_ = std::stoi(found[1]);
    return true;
}

void HostProcess::kill()
{
    if (!process_)
        return;
    process_->signal(SIGKILL);
    process_->wait(kListeningMs);
    process_.reset();
}

bool HostProcess::awaitHandlerEvent(const std::string& event) const
{
    return kit::test::waitFor([&] { return hasEvent(kit::test::readFile(folder_ / "handler-events.txt"), event); },
                              kHandlerEvent, std::chrono::milliseconds(10));
}

double cpuMillis(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command, which ends with the last ")": state is field 3, utime 14, stime 15.
    const std::size_t at = text.rfind(')');
    if (at == std::string::npos || at + 2 >= text.size())
        return -1;
    std::istringstream fields(text.substr(at + 2));
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    if (words.size() < 13)
        return -1;
    const double ticks = std::stod(words[11]) + std::stod(words[12]);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string clientIni(int port, const std::string& configurationLines, const std::string& tcpLines)
{
    return "[Configuration]\nNetworkProtocol=TCP\n" + configurationLines + "[TCP]\nRemoteHost=127.0.0.1\nPort="
        + std::to_string(port) + "\nTimeoutConnect=2000\n" + tcpLines;
}

}
