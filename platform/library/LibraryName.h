#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// File name of the native library that stands in for a Windows library name:
// "lib" + the name without its ".dll" suffix (any case) + ".so", so
// "OSTREL32.DLL" is "libOSTREL32.so". Names that could reach outside the
// library folder (empty, ".", "..", a separator or a NUL byte) give nothing.
std::optional<std::string> nativeLibraryFileName(std::string_view windowsName);

}
