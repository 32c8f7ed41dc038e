#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

// The service's configuration, read once at start-up from [Configuration] of
// the runtime INI in the host's working folder.
namespace ifh {

inline constexpr std::chrono::milliseconds kDefaultOwnerTimeout{60000};

struct ServiceConfig {
    // Interface, or Interface2 when Interface names the remote pair itself.
    std::string interfaceName;
    std::string networkProtocol;
    // Port in the section named by the network protocol.
    std::string port;
    // TimeoutOwner in that section: how long an owner without a connection
    // keeps the interface.
    std::chrono::milliseconds ownerTimeout{kDefaultOwnerTimeout};
    std::string traceFolder;
    std::string simulationFolder;
    // <trace folder>\dravik.net and <trace folder>\draviko.net.
    std::string traceFile;
    std::string oldTraceFile;
    std::uint32_t traceLevel = 0;
    // The service's own values for the pass-through items.
    std::int32_t IfhTrace = 0;
    std::int32_t SystemTraceIfh = 0;
    std::int32_t Simulation = 0;
    std::int32_t UBattHandling = 0;
    std::int32_t IgnitionHandling = 0;
    std::int32_t IgnoreNotification = 0;
};

// The runtime INI as the local handler is given it, in the host's working
// folder; serviceIniFile is where the service reads it (the name matched
// without regard to case).
inline constexpr const char* kServiceIniPath = ".\\corvane.ini";
std::filesystem::path serviceIniFile();

ServiceConfig readServiceConfig(const std::filesystem::path& iniFile);

// The host's trace level for a SystemTraceNet value.
std::uint32_t serviceTraceLevel(std::int32_t systemTraceNet);

// Whether the protocol is TCP, without regard to case.
bool isTcpProtocol(const std::string& protocol);

}
