/*
 * Gives a test its own folder, made by mkdtemp under a parent folder (the system's temporary
 * folder by default) and removed with everything in it by the destructor. Helpers read or write a
 * whole file as raw bytes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace kit::test {

// A fresh folder under the system's temporary folder (or another one),
// removed with its contents when the test is done.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path())
    {
        // mkdtemp replaces the six X's in place, so the string's own buffer ends up holding the
        // name of the folder it made.
        std::string pattern = (parent / "kit-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // Errors from the removal are dropped, so the destructor cannot throw.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copies are deleted, because two objects would remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    // Truncates an existing file. A file that cannot be opened is left unwritten, with no error.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}
