#pragma once

#include "outside/netframe/Hello.h"
#include "tests/support/ScopedEnv.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorlin::test {

// build/bin, where the libraries and commands are.
std::filesystem::path binFolder();

// A temporary folder that also serves as the user's runtime folder (named
// events) and holds the runtime's INI file; everything is restored on destruction.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    const std::filesystem::path& path() const { return path_; }
    // Writes corvane.ini (lines end CR LF) and returns its path.
    std::filesystem::path writeIni(const std::string& lines) const;

private:
    kit::test::ScopedEnv runtimeDir_ {"XDG_RUNTIME_DIR"};
    kit::test::ScopedEnv machineConfig_ {"KIT_MACHINE_CONFIG"};
    std::filesystem::path path_;
};

// A service stand-in on 127.0.0.1 that takes connections and their hello.
class Listener {
public:
    Listener();
    ~Listener();
    int port() const { return port_; }
    // The next connection within the time, or -1; its hello goes to hello.
    int accept(int timeoutMs, std::optional<netframe::Hello>* hello = nullptr);

private:
    int fd_ = -1;
    int port_ = 0;
};

// A socket connected to 127.0.0.1 at the port, or -1.
int connectToLoopback(int port);

// True when the peer closed the connection within the time.
bool peerClosed(int socket, int timeoutMs);

// Threads of this process.
int threadCount();

// Runs a program from build/bin and returns its exit status (-1 when it did
// not end by itself).
int runCommand(const std::string& program, const std::vector<std::string>& arguments);

}
