#include "outside/kelvo/Simulation.h"

#include "platform/ini/IniFile.h"

#include <algorithm>
#include <cctype>

namespace kelvo {

namespace {

constexpr int kJobSection = -1;

bool sameText(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// A section name split into job, result set (kJobSection for the job's own
// section) and interface (empty for every interface).
struct SectionName {
    std::string job;
    int set = kJobSection;
    std::string interfaceName;
};

SectionName parse(const std::string& section)
{
    SectionName parsed;
    std::string jobPart = section;
    if (const auto at = section.find('@'); at != std::string::npos) {
        jobPart = section.substr(0, at);
        parsed.interfaceName = section.substr(at + 1);
    }
    const auto dot = jobPart.rfind('.');
    if (dot != std::string::npos && dot + 1 < jobPart.size() && jobPart.size() - dot <= 6
        && std::all_of(jobPart.begin() + dot + 1, jobPart.end(), [](unsigned char c) { return std::isdigit(c); })) {
        parsed.set = std::stoi(jobPart.substr(dot + 1));
        jobPart.resize(dot);
    }
    parsed.job = jobPart;
    return parsed;
}

constexpr int kNoMatch = 99;

// How closely a section's interface part fits the session's interface:
// 0 the same name, 1 a pattern "NAME*" it begins with, 2 none given (every
// interface), kNoMatch another interface.
int matchRank(const std::string& pattern, const std::string& interfaceName)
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

std::filesystem::path descriptionFile(const std::filesystem::path& folder, const std::string& description)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename();
        if (sameText(name.extension().string(), ".sim") && sameText(name.stem().string(), description)
            && entry.is_regular_file(error))
            return entry.path();
    }
    return {};
}

}

std::optional<std::string> JobAnswer::result(const std::string& name, int set) const
{
    const auto section = setSections.find(set);
    if (section == setSections.end())
        return std::nullopt;
    return kit::ini::read(file, section->second, name);
}

JobAnswer answerJob(const std::filesystem::path& simulationFolder, const std::string& interfaceName,
                    const std::string& description, const std::string& job)
{
    JobAnswer answer;
    answer.file = descriptionFile(simulationFolder, description);
    if (answer.file.empty()) {
        answer.errorText = "SYS-0002: DESCRIPTION NOT FOUND: " + description;
        return answer;
    }

    // Per job and set the closest section counts: one for the session's
    // interface, then one for interfaces beginning alike, then the general
    // one; among equals the first.
    std::map<int, std::pair<int, std::string>> chosen;
    for (const std::string& section : kit::ini::sectionNames(answer.file)) {
        const SectionName parsed = parse(section);
        if (!sameText(parsed.job, job))
            continue;
        const int rank = matchRank(parsed.interfaceName, interfaceName);
        if (rank == kNoMatch)
            continue;
        const auto [slot, added] = chosen.try_emplace(parsed.set, rank, section);
        if (!added && rank < slot->second.first)
            slot->second = {rank, section};
    }
    if (chosen.empty()) {
        answer.errorText = "SYS-0008: JOB NOT FOUND: " + job;
        return answer;
    }
    for (const auto& [set, section] : chosen) {
        if (set == kJobSection)
            answer.errorText = kit::ini::read(answer.file, section.second, "ErrorText").value_or("");
        else
            answer.setSections.emplace(set, section.second);
    }
    return answer;
}

}
