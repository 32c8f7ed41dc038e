#pragma once

#include <filesystem>
#include <string>

namespace kit {

// A shared library loaded by absolute path (never through a search path) with
// every symbol bound at once and none exported to later loads. Unloaded when
// the object goes.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False (and nothing loaded) for a relative path or a file that does not load;
    // error() then says why.
    bool load(const std::filesystem::path& absolutePath);

    // Address of an exported symbol, or null.
    void* symbol(const char* name) const;

    // True when a library was loaded and released without error.
    bool unload();

    bool isLoaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

// Folder of the loaded file (program or shared library) that holds the given
// address; empty when it cannot be told.
std::filesystem::path folderOfLoadedFile(const void* address);

}
