/*
 * Builds the native file name for a Windows library name. A trailing .dll in any case is dropped,
 * then "lib" and ".so" are put around the rest; for example, "Kit.DLL" gives "libKit.so".
 */
#include "platform/library/LibraryName.h"

#include <algorithm>
#include <cctype>

namespace kit {

std::optional<std::string> nativeLibraryFileName(std::string_view windowsName)
{
    constexpr std::string_view suffix = ".dll";
    if (windowsName.size() >= suffix.size()) {
        const std::string_view tail = windowsName.substr(windowsName.size() - suffix.size());
        const bool isSuffix = std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
            // Only the name's side is lowered; the suffix literal is already lower case.
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
        if (isSuffix)
            windowsName.remove_suffix(suffix.size());
    }
    if (windowsName.empty() || windowsName == "." || windowsName == "..")
        return std::nullopt;
    // The length of 3 keeps the NUL, which a plain literal would end at.
    if (windowsName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return std::nullopt;
    return "lib" + std::string(windowsName) + ".so";
}

}
