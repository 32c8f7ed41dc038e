#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Maps Windows-form paths as the kit's files hold them ("C:\A\b.ini",
// "\\server\share\x") to native paths, and back. Texts are UTF-8. Either
// slash separates; doubled and trailing separators, "." and ".." are
// resolved as Windows does. Every existing component is matched without
// regard to case (the exact spelling first, else the first match in sorted
// order); from the first missing component on, the spelling stays. A name
// given in escapedFileName's form names the same bytes whether it exists or
// not.
class PathMapper {
public:
    // One root: a drive ("C:") or a share ("\\server\share") and its folder.
    struct Root {
        std::string prefix;
        std::filesystem::path folder;
    };

    // Drive prefixes are written "C:" ("c" and "c:" are taken too); a root
    // whose prefix is neither a drive nor a share is left out.
    explicit PathMapper(std::vector<Root> roots);

    // The machine's mapping: the machine configuration file named by
    // KIT_MACHINE_CONFIG (else the default location), sections [Drives] and
    // [Shares]; Z: is "/" unless configured otherwise.
    static PathMapper fromMachineConfig();

    // Native path for a Windows-form path. A path that is already native
    // (starts with a single "/") is only resolved for case; a relative path
    // stays relative; "\x" means drive C:. Empty for a drive or share that
    // has no folder.
    std::filesystem::path toNative(std::string_view windowsPath) const;

    // Windows form of a native path, through the longest matching root;
    // empty when no root holds it.
    std::string toWindows(const std::filesystem::path& nativePath) const;

    const std::vector<Root>& roots() const { return roots_; }

private:
    std::vector<Root> roots_;
};

// A file name as it stands on disk, as text: the valid UTF-8 sequences as
// they are, every byte of an invalid one (a name written in another code
// page) as the private-use character U+EF00 plus the byte. toNative turns
// such characters back into their bytes, so the file opens by its name and a
// name made from it (a copy, a new file beside it) keeps those bytes.
std::string escapedFileName(std::string_view bytes);

// The bytes that escapedFileName's characters stand for; the rest of the text
// as it is.
std::string fileNameBytes(std::string_view text);

// The folder of the running program (its INI files and trace files live there):
// KIT_PROGRAM_DIR when set, else the executable's folder.
std::filesystem::path programFolder();

}
