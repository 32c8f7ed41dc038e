/*
 * Gives the remote tests a private runtime folder, a loopback listener that plays the service, and
 * small helpers for sockets and child processes. For its lifetime, RuntimeFolder points
 * XDG_RUNTIME_DIR and KIT_MACHINE_CONFIG into a fresh temporary folder and writes the INI there.
 * Listener binds a loopback port the system chooses and hands out accepted sockets, optionally
 * with the hello frame read from each.
 */
#include "TestFolders.h"

#include "outside/netframe/Frame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

extern char** environ;

namespace quorlin::test {

namespace fs = std::filesystem;

fs::path binFolder()
{
    const char* bin = std::getenv("KIT_BIN_DIR");
    // Without KIT_BIN_DIR the binaries are looked for in the current folder.
    return bin ? fs::path(bin) : fs::current_path();
}

RuntimeFolder::RuntimeFolder()
{
    char pattern[] = "/tmp/quorlin-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array; it creates
    // the folder under a name no other run holds.
    path_ = mkdtemp(pattern);
    runtimeDir_.set(path_.string());
    // No machine configuration: native paths stay as they are.
    machineConfig_.set((path_ / "machine.ini").string());
}

RuntimeFolder::~RuntimeFolder()
{
    fs::remove_all(path_);
}

fs::path RuntimeFolder::writeIni(const std::string& lines) const
{
    std::string text;
    for (char c : lines)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const fs::path file = path_ / "corvane.ini";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

Listener::Listener()
{
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address is zero-initialised, so port 0 lets the system pick a free port, which
    // getsockname then reports.
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 8);
    socklen_t size = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

Listener::~Listener()
{
    close(fd_);
}

int Listener::accept(int timeoutMs, std::optional<netframe::Hello>* hello)
{
    pollfd waitFor{fd_, POLLIN, 0};
    if (poll(&waitFor, 1, timeoutMs) != 1)
        return -1;
    const int peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    netframe::FrameReader reader;
    // The hello is read as the first frame within 2000 ms; if it does not come, the socket is
    // still returned and hello stays unset.
    if (peer >= 0 && hello && reader.receive(peer, 2000) == netframe::FrameStatus::Ok)
        *hello = netframe::decodeHello(reader.frame());
    return peer;
}

int connectToLoopback(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

bool peerClosed(int socket, int timeoutMs)
{
    pollfd waitFor{socket, POLLIN, 0};
    char byte;
    // A readable socket on which recv returns 0 means an orderly close. Pending data or a time-out
    // give false, and MSG_DONTWAIT keeps recv from blocking.
    return poll(&waitFor, 1, timeoutMs) == 1 && recv(socket, &byte, 1, MSG_DONTWAIT) == 0;
}

int threadCount()
{
    int count = 0;
    // Each thread of the process has one entry under /proc/self/task.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

int runCommand(const std::string& program, const std::vector<std::string>& arguments)
{
    const std::string path = (binFolder() / program).string();
    // argv[0] is the full path. The vector holds pointers into strings that live until the spawn
    // returns.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, as does a failed spawn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}
