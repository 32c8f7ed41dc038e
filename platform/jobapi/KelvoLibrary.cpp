/*
 * Loads the runtime's job-interface library from the folder binFolder_ reports and forwards each
 * JobLibrary call to one of its five entry points. Every call but end() runs load() first, which
 * does nothing once a library is held. A library is kept only when its file exists, loads and
 * exports all five names; otherwise library_ stays unloaded and the next call tries again. init()
 * drops the held library when the folder has changed since it was loaded, so each session uses the
 * runtime named at that moment. Text reads fill a zeroed fixed buffer and build the string from
 * both the reported length and the first NUL.
 */
#include "platform/jobapi/KelvoLibrary.h"

#include "platform/error/ErrorTable.h"
#include "platform/library/LibraryName.h"
#include "platform/text/Windows1252.h"

#include <algorithm>
#include <utility>

namespace kit {

namespace {

constexpr const char* kLibraryName = "Kelvo32.dll";

// The kit's error numbers for a library that cannot be used.
constexpr int kFileNotFound = 53;
constexpr int kLoadFailed = 48;
constexpr int kEntryPointMissing = 453;

// The table's description and what failed, in the kit's 8-bit text as the
// job interface hands its texts on.
std::string describe(int number, const std::string& what)
{
    // The table's description comes first, then ": " and the detail; for kLoadFailed the detail is
    // the library name with the loader's message in parentheses.
    return text::utf8ToWindows1252(std::string(errorDescription(number)) + ": " + what);
}

template <typename Function>
Function entryPoint(const SharedLibrary& library, const char* name)
{
    void* address = library.symbol(name);
    // Throwing here happens before load() moves the local library into library_, so the local one
    // is unloaded while unwinding and nothing stays half loaded.
    if (!address)
        throw JobLibraryError(kEntryPointMissing,
                              describe(kEntryPointMissing, std::string(name) + ", " + kLibraryName));
    return reinterpret_cast<Function>(address);
}

std::string textOf(const char* buffer, std::int16_t length, std::size_t size)
{
    // A negative length counts as 0, and one beyond the buffer is cut to size - 1, so the zero
    // byte at the buffer's end is never passed. For example, a length of 2000 with a size of 1024
    // reads at most 1023 characters, and an earlier NUL ends the text there.
    const auto count = std::clamp<std::size_t>(length < 0 ? 0 : static_cast<std::size_t>(length), 0, size - 1);
    return std::string(buffer, std::find(buffer, buffer + count, '\0'));
}

}

KelvoLibrary::KelvoLibrary(std::function<std::filesystem::path()> binFolder)
    : binFolder_(std::move(binFolder))
{
}

void KelvoLibrary::load()
{
    if (library_.isLoaded())
        return;
    const std::filesystem::path folder = binFolder_();
    // The constant carries the .dll suffix and a plain name, so the conversion gives a value for
    // it.
    const std::filesystem::path file = folder / *nativeLibraryFileName(kLibraryName);
    std::error_code error;
    // With the error_code form, a folder that cannot be examined does not throw; it counts as a
    // missing file.
    if (!std::filesystem::is_regular_file(file, error))
        throw JobLibraryError(kFileNotFound, describe(kFileNotFound, std::string(kLibraryName) + " (" + file.string() + ")"));
    // Loaded into a local object first, so library_ and loadedFrom_ change only after all five
    // entry points are found.
    SharedLibrary library;
    if (!library.load(file))
        throw JobLibraryError(kLoadFailed, describe(kLoadFailed, std::string(kLibraryName) + " (" + library.error() + ")"));
    init_ = entryPoint<ApiKvInitFunction>(library, "apiKvInit");
    job_ = entryPoint<ApiKvJobFunction>(library, "apiKvJob");
    resultText_ = entryPoint<ApiKv4ResultTextFunction>(library, "apiKv4ResultText");
    errorText_ = entryPoint<ApiKv4ErrorTextFunction>(library, "apiKv4ErrorText");
    end_ = entryPoint<ApiKvEndFunction>(library, "apiKvEnd");
    library_ = std::move(library);
    loadedFrom_ = folder;
}

std::int16_t KelvoLibrary::init(std::uint32_t& handle)
{
    // Every session opens the library of the runtime named now.
    if (library_.isLoaded() && binFolder_() != loadedFrom_)
        library_.unload();
    load();
    return init_(&handle);
}

void KelvoLibrary::job(std::uint32_t handle, const std::string& description, const std::string& job,
                       const std::string& parameter, const std::string& filter)
{
    load();
    job_(handle, description.c_str(), job.c_str(), parameter.c_str(), filter.c_str());
}

std::int16_t KelvoLibrary::resultText(std::uint32_t handle, std::string& text, const std::string& name,
                                      std::int32_t set, const std::string& format)
{
    load();
    // The length must be 0 on entry, so a result that was not delivered leaves it at 0 and reads
    // as an empty text.
    char buffer[KV_RESULT_TEXT_SIZE] = {};
    std::int16_t length = 0;
    const std::int16_t result = resultText_(handle, buffer, &length, name.c_str(), set, format.c_str());
    // The text is set whatever the returned code is.
    text = textOf(buffer, length, sizeof buffer);
    return result;
}

std::string KelvoLibrary::errorText(std::uint32_t handle)
{
    load();
    char buffer[KV_ERROR_TEXT_SIZE] = {};
    std::int16_t length = 0;
    errorText_(handle, buffer, &length);
    return textOf(buffer, length, sizeof buffer);
}

void KelvoLibrary::end(std::uint32_t handle)
{
    // With no library held, end() neither loads nor throws, so it can run during cleanup after a
    // failed load.
    if (library_.isLoaded())
        end_(handle);
}

}
