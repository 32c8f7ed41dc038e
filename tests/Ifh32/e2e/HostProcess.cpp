#include "tests/Ifh32/e2e/HostProcess.h"

#include "platform/library/LibraryName.h"
#include "tests/Ifh32/Quorlin32/TestFolders.h"

#include <signal.h>

#include <regex>

namespace remote::test {

namespace {

constexpr int kListeningMs = 5000;

}

bool HostProcess::start(int port)
{
    kill();
    kit::test::writeFile(folder_ / "corvane.ini",
                         "[Configuration]\r\nInterface=SIM\r\n[TCP]\r\nPort=" + std::to_string(port) + "\r\n");
    const std::filesystem::path bin = quorlin::test::binFolder();
    process_ = std::make_unique<kit::test::ChildProcess>(
        bin / "nmhost", std::vector<std::string>{(bin / *kit::nativeLibraryFileName("Dravik32.dll")).string()},
        folder_.path());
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

std::string clientIni(int port, const std::string& configurationLines, const std::string& tcpLines)
{
    return "[Configuration]\nNetworkProtocol=TCP\n" + configurationLines + "[TCP]\nRemoteHost=127.0.0.1\nPort="
        + std::to_string(port) + "\nTimeoutConnect=2000\n" + tcpLines;
}

}
