#include "platform/fileversion/FileVersion.h"

#include "platform/fileversion/ElfVersion.h"

#include <cstdio>
#include <vector>

namespace kit {

pe::VersionInfo productVersionInfo(const std::filesystem::path& file)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return {};
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed)
        return {};
    // A PE file starts with "MZ", so neither reader finds anything in the other's files.
    const pe::VersionInfo native = elf::versionInfo(bytes);
    return native.status != pe::VersionInfo::Status::None ? native : pe::versionInfo(bytes);
}

}
