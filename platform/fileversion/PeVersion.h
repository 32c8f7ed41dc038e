#pragma once

#include <cstdint>
#include <span>

// The version resource of a Windows executable or library (PE32 or PE32+),
// read from the file's bytes: the resource directory's version entry and the
// fixed file information at the start of its version block.
namespace kit::pe {

struct VersionInfo {
    enum class Status {
        None,        // no version resource (or no PE file at all)
        NoFixedInfo, // a version resource without valid fixed file information
        Found,
    };
    Status status = Status::None;
    std::uint32_t productVersionHigh = 0; // major << 16 | minor
    std::uint32_t productVersionLow = 0;  // build << 16 | revision
};

VersionInfo versionInfo(std::span<const std::uint8_t> image);

}
