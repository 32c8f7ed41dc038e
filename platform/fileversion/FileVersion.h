#pragma once

#include "platform/fileversion/PeVersion.h"

#include <filesystem>

namespace kit {

// The product version of a program or library file: the version resource of
// a Windows executable (PE), or the version section of a native ELF file
// (ElfVersion.h). Any other file, and one that cannot be read, has none.
pe::VersionInfo productVersionInfo(const std::filesystem::path& file);

}
