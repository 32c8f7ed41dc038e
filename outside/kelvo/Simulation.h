#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kelvo {

// What a job answers from the simulation files (format in README.md).
struct JobAnswer {
    std::filesystem::path file;
    std::map<int, std::string> setSections; // result set -> its section
    std::string errorText;

    // The named result of a set, without regard to the name's case.
    std::optional<std::string> result(const std::string& name, int set) const;
};

// Answers a job of a control-unit description on the given interface from the
// simulation folder.
JobAnswer answerJob(const std::filesystem::path& simulationFolder, const std::string& interfaceName,
                    const std::string& description, const std::string& job);

}
