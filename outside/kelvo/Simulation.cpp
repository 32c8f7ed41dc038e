#include "outside/kelvo/Simulation.h"

#include "platform/ini/IniFile.h"

#include <algorithm>
#include <cctype>

namespace kelvo {

namespace {

constexpr int kJobSection = -1;
constexpr const char* kStateFileName = "STATE.INI";
constexpr const char* kStateSection = "State";

bool sameText(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool allDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 5
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A section name split into job, argument (none for every argument), result
// set (kJobSection for the job's own section) and interface (empty for every
// interface). Not valid when the name has an argument but no job section's
// form around it.
struct SectionName {
    bool valid = true;
    std::string job;
    std::optional<std::string> argument;
    int set = kJobSection;
    std::string interfaceName;
};

SectionName parse(const std::string& section)
{
    SectionName parsed;
    std::string head = section;
    std::string tail;
    const auto open = section.find('(');
    const auto close = section.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        parsed.argument = section.substr(open + 1, close - open - 1);
        head = section.substr(0, open);
        tail = section.substr(close + 1);
    }
    // The interface part ends the name, the set number stands before it.
    std::string& rest = parsed.argument ? tail : head;
    if (const auto at = rest.find('@'); at != std::string::npos) {
        parsed.interfaceName = rest.substr(at + 1);
        rest.resize(at);
    }
    const auto dot = rest.rfind('.');
    if (dot != std::string::npos && allDigits(std::string_view(rest).substr(dot + 1))) {
        parsed.set = std::stoi(rest.substr(dot + 1));
        rest.resize(dot);
    }
    if (parsed.argument && !tail.empty())
        parsed.valid = false;
    parsed.job = head;
    return parsed;
}

constexpr int kNoMatch = 99;

// How closely a section's interface part fits the session's interface:
// 0 the same name, 1 a pattern "NAME*" it begins with, 2 none given (every
// interface), kNoMatch another interface.
int interfaceRank(const std::string& pattern, const std::string& interfaceName)
{
    if (pattern.empty())
        return 2;
    if (sameText(pattern, interfaceName))
        return 0;
    if (pattern.back() == '*' && interfaceName.size() >= pattern.size() - 1
        && sameText(std::string_view(pattern).substr(0, pattern.size() - 1),
                    std::string_view(interfaceName).substr(0, pattern.size() - 1)))
        return 1;
    return kNoMatch;
}

// The same for the argument, compared exactly: the same text, a pattern
// "TEXT*" it begins with, none given.
int argumentRank(const std::optional<std::string>& pattern, const std::string& argument)
{
    if (!pattern)
        return 2;
    if (*pattern == argument)
        return 0;
    if (!pattern->empty() && pattern->back() == '*'
        && argument.compare(0, pattern->size() - 1, *pattern, 0, pattern->size() - 1) == 0)
        return 1;
    return kNoMatch;
}

// The file of that name in the folder, its name matched without regard to
// case; empty when there is none.
std::filesystem::path fileIn(const std::filesystem::path& folder, std::string_view stem, std::string_view extension)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename();
        if (sameText(name.extension().string(), extension) && sameText(name.stem().string(), stem)
            && entry.is_regular_file(error))
            return entry.path();
    }
    return {};
}

std::filesystem::path descriptionFile(const Vehicle& vehicle, const std::string& description)
{
    if (!vehicle.ownFolder.empty()) {
        if (auto own = fileIn(vehicle.ownFolder, description, ".sim"); !own.empty())
            return own;
    }
    return fileIn(vehicle.simulationFolder, description, ".sim");
}

// A value "{NAME}" or "{NAME|default}" stands for the state value NAME.
std::string resolved(const std::string& value, const std::filesystem::path& stateFile)
{
    if (value.size() < 2 || value.front() != '{' || value.back() != '}')
        return value;
    const std::string inner = value.substr(1, value.size() - 2);
    const auto bar = inner.find('|');
    const std::string fallback = bar == std::string::npos ? std::string() : inner.substr(bar + 1);
    return kit::ini::read(stateFile, kStateSection, inner.substr(0, bar)).value_or(fallback);
}

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    for (;;) {
        const auto end = text.find(';', begin);
        pieces.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos)
            return pieces;
        begin = end + 1;
    }
}

// Keeps the argument's ";"-separated pieces in the named state values, in
// order; false when the state file cannot be written.
bool store(const std::string& names, const std::string& argument, const std::filesystem::path& stateFile)
{
    const std::vector<std::string> values = split(argument);
    std::size_t index = 0;
    for (const std::string& name : split(names)) {
        const std::string value = index < values.size() ? values[index] : std::string();
        ++index;
        if (!name.empty() && !kit::ini::write(stateFile, kStateSection, name, kit::ini::protectedValue(value)))
            return false;
    }
    return true;
}

}

std::filesystem::path Vehicle::stateFile() const
{
    const std::filesystem::path existing = fileIn(stateFolder(), "STATE", ".INI");
    return existing.empty() ? stateFolder() / kStateFileName : existing;
}

std::optional<Vehicle> findVehicle(const std::filesystem::path& simulationFolder, const std::string& name)
{
    Vehicle vehicle {simulationFolder, {}};
    if (name.empty())
        return vehicle;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(simulationFolder, error)) {
        if (sameText(entry.path().filename().string(), name) && entry.is_directory(error)) {
            vehicle.ownFolder = entry.path();
            return vehicle;
        }
    }
    return std::nullopt;
}

std::string noResponse(const std::filesystem::path& simulationFolder, const std::string& interfaceName)
{
    const std::filesystem::path file = fileIn(simulationFolder, "INTERFACES", ".INI");
    return file.empty() ? std::string() : kit::ini::read(file, "NoResponse", interfaceName).value_or("");
}

std::optional<std::string> JobAnswer::result(const std::string& name, int set) const
{
    const auto section = setSections.find(set);
    if (section == setSections.end())
        return std::nullopt;
    const auto value = kit::ini::read(file, section->second, name);
    if (!value)
        return std::nullopt;
    return resolved(*value, stateFile);
}

JobAnswer runJob(const Vehicle& vehicle, const std::string& interfaceName, const std::string& description,
                 const std::string& job, const std::string& argument)
{
    JobAnswer answer;
    answer.file = descriptionFile(vehicle, description);
    answer.stateFile = vehicle.stateFile();
    if (answer.file.empty()) {
        answer.errorText = "SYS-0002: DESCRIPTION NOT FOUND: " + description;
        return answer;
    }

    // Per job and set the closest section counts: by argument first (the
    // same, then a pattern, then none), then by interface (the session's,
    // then one beginning alike, then none); among equals the first.
    std::map<int, std::pair<int, std::string>> chosen;
    for (const std::string& section : kit::ini::sectionNames(answer.file)) {
        const SectionName parsed = parse(section);
        if (!parsed.valid || !sameText(parsed.job, job))
            continue;
        const int byArgument = argumentRank(parsed.argument, argument);
        const int byInterface = interfaceRank(parsed.interfaceName, interfaceName);
        if (byArgument == kNoMatch || byInterface == kNoMatch)
            continue;
        const int rank = byArgument * 3 + byInterface;
        const auto [slot, added] = chosen.try_emplace(parsed.set, rank, section);
        if (!added && rank < slot->second.first)
            slot->second = {rank, section};
    }
    if (chosen.empty()) {
        answer.errorText = "SYS-0008: JOB NOT FOUND: " + job;
        return answer;
    }
    std::string stores;
    for (const auto& [set, section] : chosen) {
        if (set == kJobSection) {
            answer.errorText = kit::ini::read(answer.file, section.second, "ErrorText").value_or("");
            stores = kit::ini::read(answer.file, section.second, "Store").value_or("");
        } else {
            answer.setSections.emplace(set, section.second);
        }
    }
    if (!stores.empty() && answer.result("JOB_STATUS", 1) == "OKAY" && !store(stores, argument, answer.stateFile))
        answer.errorText = "SYS-0015: STATE NOT WRITTEN: " + answer.stateFile.filename().string();
    return answer;
}

}
