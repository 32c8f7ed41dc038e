// A stand-in for the CAN driver's registration tool VADDAPPL.EXE. It records
// how it was started, beside itself in <its file name>.log, and for the
// argument "-Application:<name>" registers the application's channels in the
// machine registry file as the driver's tool does, then ends. The channels
// come from VADDAPPL.INI beside it, one section per application, one key per
// application channel with the hardware channel as its value:
//
//   [CORVANE]
//   0=1
//   3=2
//
// gives the keys "SOFTWARE\VECTOR\CANDriver 1.0\Software\CORVANE0" and
// "...\CORVANE3" with the DWORD value hwChannel 1 and 2. The hardware's type
// code and index may follow, separated by commas ("0=1,15,0"); they become
// the DWORD values hwType and hwIndex. A registration that is there already
// is left as it is.
#include "outside/argline/ArgumentLine.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/LockedIni.h"
#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view applicationOption = "-application:";
const std::string applicationKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\";

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// The application named on the command line, or empty.
std::string application(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (lowerCase(argument.substr(0, applicationOption.size())) == applicationOption)
            return argument.substr(applicationOption.size());
    }
    return {};
}

std::string dwordText(unsigned long number)
{
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08lx", number & 0xffffffffUL);
    return digits;
}

// Appends the registrations the registry lacks; true when it holds them all.
bool registerChannels(const std::filesystem::path& config, const std::string& name)
{
    auto registry = kit::ini::LockedIni::forWriting(kit::machineRegistryFile(), true);
    std::string text;
    if (!registry || !registry->readAll(text))
        return false;
    kit::RegistryText keys(text);
    for (const std::string& channel : kit::ini::keyNames(config, name)) {
        std::vector<unsigned long> numbers;
        std::istringstream fields(kit::ini::read(config, name, channel).value_or("0"));
        for (std::string field; std::getline(fields, field, ',');)
            numbers.push_back(std::stoul(field));
        const std::string key = applicationKey + name + channel;
        const auto value = keys.value(key, "hwChannel");
        if (value && value->type == kit::RegistryValue::Type::Dword && value->number == numbers.at(0))
            continue;
        std::string values;
        const char* const names[] = {"hwChannel", "hwType", "hwIndex"};
        for (std::size_t field = 0; field < numbers.size() && field < std::size(names); ++field)
            values += std::string("\"") + names[field] + "\"=dword:" + dwordText(numbers[field]) + "\r\n";
        keys.addKey(key, values);
    }
    return keys.text() == text || registry->replace(keys.text());
}

}

int main(int argc, char** argv)
{
    const std::string started = argv[0];
    const std::filesystem::path program = started.find('/') != std::string::npos
                                              ? std::filesystem::absolute(started)
                                              : std::filesystem::read_symlink("/proc/self/exe");
    std::ofstream(program.string() + ".log", std::ios::app | std::ios::binary) << kit::argumentLine(argc, argv) << '\n';

    const std::string name = application(argc, argv);
    if (name.empty())
        return 0;
    try {
        return registerChannels(program.parent_path() / "VADDAPPL.INI", name) ? 0 : 1;
    } catch (const std::exception&) {
        return 1;
    }
}
