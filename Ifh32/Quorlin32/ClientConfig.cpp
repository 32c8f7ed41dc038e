/*
 * Reads the client's settings from the runtime INI. The protocol is read first, because it names
 * the section that holds the port, the remote host and the time-outs; the trace settings come from
 * the Configuration section. Texts are cut to their limits, time-outs are read in C notation and
 * capped, and the trace level number is turned into the network library's code.
 */
#include "Ifh32/Quorlin32/ClientConfig.h"

#include "platform/ini/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace quorlin {

namespace {

constexpr std::string_view kConfiguration = "Configuration";
// Text limits of the configuration values.
constexpr std::size_t kMaxValue = 255;
constexpr std::size_t kMaxTracePath = 259;
constexpr std::uint16_t kLargestTimeout = 59000;

std::string cut(std::string text, std::size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

}

std::string iniText(const std::filesystem::path& iniFile, std::string_view section, std::string_view key,
                    std::string_view defaultValue)
{
    return kit::ini::read(iniFile, section, key).value_or(std::string(defaultValue));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Texts of different lengths never match. Each byte goes to tolower as an unsigned char, so
    // high bytes are never passed in as negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

long long parseCNumber(std::string_view text)
{
    const std::string copy(text);
    // Base 0 lets strtoll read "0x" as hexadecimal and a leading 0 as octal, so "012" gives 10.
    return std::strtoll(copy.c_str(), nullptr, 0);
}

std::uint16_t timeoutFromText(std::string_view text, std::uint16_t defaultMs)
{
    // Only the low 16 bits are kept. The default text "-1" thus becomes 0xFFFF and selects
    // defaultMs, 70000 becomes 4464, and any value above 59000 gives 59000.
    const auto value = static_cast<std::uint16_t>(parseCNumber(text));
    if (value == 0xFFFF)
        return defaultMs;
    return value > kLargestTimeout ? kLargestTimeout : value;
}

std::uint32_t netTraceLevelCode(std::string_view text)
{
    // This number is read as decimal only, unlike the time-outs. Values outside 0 to 6 give
    // 0xFFFF.
    switch (std::strtol(std::string(text).c_str(), nullptr, 10)) {
    case 0: return 0;
    case 1: return 0x110;
    case 2: return 0x120;
    case 3: return 0x130;
    case 4: return 0x101;
    case 5:
    case 6: return 0x131;
    default: return 0xFFFF;
    }
}

std::string traceFolderOf(std::string_view tracePath)
{
    // An empty path becomes "." and any other path keeps at most 259 characters, so the folder is
    // never empty when back() is read.
    std::string folder = tracePath.empty() ? std::string(".") : cut(std::string(tracePath), kMaxTracePath);
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

std::string readProtocol(const std::filesystem::path& iniFile)
{
    return cut(iniText(iniFile, kConfiguration, "NetworkProtocol", "UNDEF"), kMaxValue);
}

std::string readRemoteHost(const std::filesystem::path& iniFile, const std::string& protocol)
{
    return cut(iniText(iniFile, protocol, "RemoteHost", ""), kMaxValue);
}

ClientConfig readClientConfig(const std::filesystem::path& iniFile, const std::string& protocol)
{
    ClientConfig config;
    config.protocol = protocol;
    config.port = iniText(iniFile, protocol, "Port", "6801");
    config.remoteHost = readRemoteHost(iniFile, protocol);
    // The default text "-1" makes a missing key take the field's own default: 5000, 5000 and 59000
    // ms.
    config.timeoutConnect = timeoutFromText(iniText(iniFile, protocol, "TimeoutConnect", "-1"), 5000);
    config.timeoutReceive = timeoutFromText(iniText(iniFile, protocol, "TimeoutReceive", "-1"), 5000);
    config.timeoutFunction = timeoutFromText(iniText(iniFile, protocol, "TimeoutFunction", "-1"), 59000);
    config.netTraceLevel = netTraceLevelCode(iniText(iniFile, kConfiguration, "SystemTraceNet", "0"));
    config.traceFolder = traceFolderOf(iniText(iniFile, kConfiguration, "TracePath", "."));
    // The path is cut to 255 characters after the name is added, so a trace folder of 255
    // characters or more leaves no room for the file name.
    config.netTraceFile = cut(config.traceFolder + "trace.net", kMaxValue);
    config.netOldTraceFile = cut(config.traceFolder + "traceold.net", kMaxValue);
    // The key here is spelled "Ifhtrace", and text that holds no number gives 0.
    config.ifhTraceLevel = static_cast<int>(std::strtol(iniText(iniFile, kConfiguration, "Ifhtrace", "0").c_str(), nullptr, 10));
    return config;
}

}
