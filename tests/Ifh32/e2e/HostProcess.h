#pragma once

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ChildProcess.h"

#include <sys/types.h>

#include <memory>
#include <string>

namespace remote::test {

// The network manager host serving the service with the simulated interface
// handler (interface SIM) on 127.0.0.1, from a folder of its own, where the
// handler also writes its events unless they are not wanted: a benchmark
// measures the pair, not the stand-in's log.
class HostProcess {
public:
    enum class HandlerEvents { Logged, NotLogged };

    explicit HostProcess(HandlerEvents events = HandlerEvents::Logged)
        : events_(events)
    {
    }

    // Starts the host at the port (0: one the system chooses), with further
    // lines for the [TCP] section of its corvane.ini (ending CR LF) and, when
    // descriptorLimit is above 0, that many descriptors at most; ends a host
    // started before. False when it does not report that it listens in time.
    bool start(int port = 0, const std::string& tcpLines = {}, int descriptorLimit = 0);
    // Kills the host and waits until it is gone.
    void kill();
    // Waits until the simulated handler of the host started last has seen
    // the event (SimControl.h: a call as it enters, "SENDECUTEL"); false when
    // it does not come within a generous time, or at once when the events are
    // not logged.
    bool awaitHandlerEvent(const std::string& event) const;

    int port() const { return port_; }
    kit::test::ChildProcess& process() { return *process_; }

private:
    HandlerEvents events_;
    kit::test::TempFolder folder_;
    std::unique_ptr<kit::test::ChildProcess> process_;
    int port_ = 0;
};

// CPU time (user and system, all threads) a process has used so far, in
// milliseconds; -1 when it cannot be read.
double cpuMillis(pid_t pid);

// How often the threads of a process have been switched out so far (context
// switches, voluntary or not, from /proc); -1 when it cannot be read.
long contextSwitches(pid_t pid);

// The runtime INI of a client of the host at the port, lines ending LF:
// [Configuration] with the lines given, then [TCP] with the host, the port,
// a short connect time-out and the lines given.
std::string clientIni(int port, const std::string& configurationLines = "", const std::string& tcpLines = "");

}
