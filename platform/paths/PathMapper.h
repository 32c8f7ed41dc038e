#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Maps Windows-form paths as the kit's files hold them ("C:\A\b.ini",
// "\\server\share\x") to native paths, and back. Every existing component is
// matched without regard to case; a missing component keeps its spelling.
class PathMapper {
public:
    // One root: a drive ("C:") or a share ("\\server\share") and its folder.
    struct Root {
        std::string prefix;
        std::filesystem::path folder;
    };

    explicit PathMapper(std::vector<Root> roots);

    // The machine's mapping: the machine configuration file named by
    // KIT_MACHINE_CONFIG (else the default location), section [Drives].
    static PathMapper fromMachineConfig();

    // Native path for a Windows-form path. A path that is already native
    // (starts with "/") is only resolved for case.
    std::filesystem::path toNative(std::string_view windowsPath) const;

    // Windows form of a native absolute path, through the longest matching root.
    std::string toWindows(const std::filesystem::path& nativePath) const;

    const std::vector<Root>& roots() const { return roots_; }

private:
    std::vector<Root> roots_;
};

// The folder of the running program (its INI files and trace files live there):
// KIT_PROGRAM_DIR when set, else the executable's folder.
std::filesystem::path programFolder();

}
