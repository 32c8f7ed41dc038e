/*
 * Reads the service's settings from the INI file's Configuration section and from the section
 * named by the network protocol. Every text is cut to 255 characters, and numbers are turned into
 * the host's trace level and the owner time-out.
 */
#include "Ifh32/Dravik32/ServiceConfig.h"

#include "platform/ini/IniFile.h"
#include "platform/paths/PathMapper.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>

namespace ifh {

namespace {

constexpr const char* kSection = "Configuration";
// Keys are read as the Windows profile functions hand them to a 256-byte buffer.
constexpr std::size_t kMaxValue = 255;

std::string cut(std::string text)
{
    // Keeps the first 255 characters, so a 300-character path comes back as its first 255.
    if (text.size() > kMaxValue)
        text.resize(kMaxValue);
    return text;
}

std::string readText(const std::filesystem::path& file, const char* section, const char* key, const char* fallback)
{
    // A missing key gives the fallback, and the fallback is cut the same way as a value that was
    // read.
    return cut(kit::ini::read(file, section, key).value_or(fallback));
}

// Leading decimal digits with an optional sign; text that is no number gives 0.
std::int32_t decimalNumber(const std::string& text)
{
    // errno is cleared first so that only this strtoll call can set ERANGE; text beyond the range
    // of long long then gives 0.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : static_cast<std::int32_t>(number);
}

std::int32_t readNumber(const std::filesystem::path& file, const char* key)
{
    // A missing key reads as "0", so it gives 0 just as a key that holds no number does.
    return decimalNumber(readText(file, kSection, key, "0"));
}

bool equalsIgnoringCase(const std::string& text, const char* other)
{
    return strcasecmp(text.c_str(), other) == 0;
}

std::string withBackslash(std::string folder)
{
    // An empty folder becomes a lone backslash, "C:\trace" becomes "C:\trace\", and a folder that
    // already ends in a backslash is left as it is.
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

}

std::filesystem::path serviceIniFile()
{
    return kit::PathMapper::fromMachineConfig().toNative(kServiceIniPath);
}

std::uint32_t serviceTraceLevel(std::int32_t systemTraceNet)
{
    // Values 5 and 6 give the same level. Any value outside 0 to 6, negatives included, gives
    // 0xFFFF.
    switch (systemTraceNet) {
    case 0: return 0;
    case 1: return 0x10;
    case 2: return 0x20;
    case 3: return 0x30;
    case 4: return 0x01;
    case 5:
    case 6: return 0x31;
    default: return 0xFFFF;
    }
}

bool isTcpProtocol(const std::string& protocol)
{
    return equalsIgnoringCase(protocol, "TCP");
}

ServiceConfig readServiceConfig(const std::filesystem::path& iniFile)
{
    ServiceConfig config;
    config.interfaceName = readText(iniFile, kSection, "Interface", "VEXA");
    // The remote pair itself is named: the interface behind it is the second one.
    if (equalsIgnoringCase(config.interfaceName, "QLIN2") || equalsIgnoringCase(config.interfaceName, "QUOR2")
        || equalsIgnoringCase(config.interfaceName, "REMOTE"))
        config.interfaceName = readText(iniFile, kSection, "Interface2", "VEXA");
    config.networkProtocol = readText(iniFile, kSection, "NetworkProtocol", "TCP");
    // The Port key is read from the section whose name is the protocol text as read, so the
    // default protocol reads it from [TCP].
    config.port = readText(iniFile, config.networkProtocol.c_str(), "Port", "6801");
    // Nothing, no number or none above 0: the default, so an owner always gets a moment to reconnect.
    const std::int32_t ownerTimeout =
        decimalNumber(readText(iniFile, config.networkProtocol.c_str(), "TimeoutOwner", ""));
    // A TimeoutOwner of "30000" gives 30 s, while "-5", "0" or "abc" keep the 60000 ms default.
    if (ownerTimeout > 0)
        config.ownerTimeout = std::chrono::milliseconds(ownerTimeout);
    config.traceFolder = readText(iniFile, kSection, "TracePath", ".");
    config.simulationFolder = readText(iniFile, kSection, "SimulationPath", ".");
    // The file name is added after the folder has been cut, and the whole path is cut again to 255
    // characters, so a folder of 255 characters or more leaves no room for the name.
    config.traceFile = cut(withBackslash(config.traceFolder) + "dravik.net");
    config.oldTraceFile = cut(withBackslash(config.traceFolder) + "draviko.net");
    config.traceLevel = serviceTraceLevel(readNumber(iniFile, "SystemTraceNet"));
    // These values are stored as read, with no range check; a missing key gives 0.
    config.IfhTrace = readNumber(iniFile, "IfhTrace");
    config.SystemTraceIfh = readNumber(iniFile, "SystemTraceIfh");
    config.Simulation = readNumber(iniFile, "Simulation");
    config.UBattHandling = readNumber(iniFile, "UBattHandling");
    config.IgnitionHandling = readNumber(iniFile, "IgnitionHandling");
    config.IgnoreNotification = readNumber(iniFile, "IgnoreNotification");
    return config;
}

}
