#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlin {

// What the client reads from the runtime's INI file at start-up.
struct ClientConfig {
    std::string protocol = "UNDEF";      // [Configuration] NetworkProtocol; names the next section
    std::string port = "6801";           // [<protocol>] Port
    std::string remoteHost;              // [<protocol>] RemoteHost
    std::uint16_t timeoutConnect = 5000; // ms
    std::uint16_t timeoutReceive = 5000;
    std::uint16_t timeoutFunction = 59000;
    std::uint32_t netTraceLevel = 0;     // code for the network library
    std::string traceFolder = ".\\";     // [Configuration] TracePath, ending in "\"
    std::string netTraceFile;            // trace folder + "trace.net"
    std::string netOldTraceFile;         // trace folder + "traceold.net"
    int ifhTraceLevel = 0;               // [Configuration] Ifhtrace, the communication trace
};

// A text value of the INI file, or the default when it is missing.
std::string iniText(const std::filesystem::path& iniFile, std::string_view section, std::string_view key,
                    std::string_view defaultValue);

// [Configuration] NetworkProtocol, read before the network library is started.
std::string readProtocol(const std::filesystem::path& iniFile);

// [<protocol>] RemoteHost, read at start-up and again before every remote INIT.
std::string readRemoteHost(const std::filesystem::path& iniFile, const std::string& protocol);

// The rest of the configuration, from the protocol's section and [Configuration].
ClientConfig readClientConfig(const std::filesystem::path& iniFile, const std::string& protocol);

// A time-out text in C notation ("5000", "0x1F40", "012"), cut to 16 bits;
// 65535 (so also a missing key) gives the default, and the value is at most 59000 ms.
std::uint16_t timeoutFromText(std::string_view text, std::uint16_t defaultMs);

// SystemTraceNet as the network library's trace level code.
std::uint32_t netTraceLevelCode(std::string_view text);

// TracePath with a trailing "\" ("." when empty).
std::string traceFolderOf(std::string_view tracePath);

// Hosts and configuration item names compare without regard to case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// A number in C notation with base prefix, as far as it reads; 0 for no number.
long long parseCNumber(std::string_view text);

}
