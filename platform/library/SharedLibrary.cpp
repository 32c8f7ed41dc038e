/*
 * Owns one dlopen handle. A move passes the handle on and leaves the source empty, and load(),
 * move assignment and the destructor each call unload() first, so the handle is closed once.
 * error_ keeps the loader's message from the last failing load or unload.
 */
#include "platform/library/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace kit {

SharedLibrary::~SharedLibrary()
{
    unload();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
    , error_(std::move(other.error_))
{
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other) {
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool SharedLibrary::load(const std::filesystem::path& absolutePath)
{
    unload();
    error_.clear();
    if (!absolutePath.is_absolute()) {
        error_ = "not an absolute path: " + absolutePath.string();
        return false;
    }
    // RTLD_NOW makes a library with an unresolved symbol fail here rather than at its first call;
    // RTLD_LOCAL keeps its symbols away from later loads.
    handle_ = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + absolutePath.string();
        return false;
    }
    return true;
}

void* SharedLibrary::symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

bool SharedLibrary::unload()
{
    if (!handle_)
        return false;
    // The handle is cleared before dlclose reports its result, so a failed close still leaves the
    // object unloaded.
    const bool released = dlclose(std::exchange(handle_, nullptr)) == 0;
    if (!released) {
        const char* why = dlerror();
        error_ = why ? why : "cannot unload";
    }
    return released;
}

std::filesystem::path folderOfLoadedFile(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    std::error_code error;
    // canonical follows symbolic links, so the folder is that of the real file; a name that no
    // longer resolves gives an empty path.
    const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::filesystem::path() : file.parent_path();
}

}
