#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// Where a session's answers come from (format in README.md): the simulated
// vehicle's own folder before the simulation folder, and the vehicle's state
// file, which write jobs change and result values may name.
struct Vehicle {
    std::filesystem::path simulationFolder;
    std::filesystem::path ownFolder; // empty: the simulation folder's own vehicle

    // The folder whose STATE.INI holds this vehicle's state.
    const std::filesystem::path& stateFolder() const { return ownFolder.empty() ? simulationFolder : ownFolder; }
    std::filesystem::path stateFile() const;
};

// The vehicle of that name in the simulation folder: an empty name gives the
// folder's own vehicle; nothing when no folder of that name exists.
std::optional<Vehicle> findVehicle(const std::filesystem::path& simulationFolder, const std::string& name);

// The error text of every job on an interface that does not answer, as the
// simulation folder's INTERFACES.INI [NoResponse] gives it; empty for an
// interface that answers.
std::string noResponse(const std::filesystem::path& simulationFolder, const std::string& interfaceName);

// What a job answers from the simulation files.
struct JobAnswer {
    std::filesystem::path file;
    std::filesystem::path stateFile;
    std::map<int, std::string> setSections; // result set -> its section
    std::string errorText;

    // The named result of a set, without regard to the name's case; a value
    // "{NAME|default}" is read from the vehicle's state.
    std::optional<std::string> result(const std::string& name, int set) const;
};

// Runs a job of a control-unit description with its argument on the given
// interface: answers it and, when the answer is "OKAY", keeps the argument in
// the state values that the job's section names.
JobAnswer runJob(const Vehicle& vehicle, const std::string& interfaceName, const std::string& description,
                 const std::string& job, const std::string& argument);

}
