#pragma once

#include "platform/fileversion/PeVersion.h"

#include <span>

// The product version of a native program or library (ELF, 32 or 64 bit,
// either byte order), kept in a section of our own: ".kit.version" holds the
// version as text, four decimal numbers of at most 65535 joined by "."
// ("7.3.0.12"), optionally followed by NUL bytes or a line end. Nothing of the
// system writes it at build time; an installation stamps it onto a file, for
// example:
//
//     printf 7.3.0.12 > version.txt
//     objcopy --add-section .kit.version=version.txt program
namespace kit::elf {

inline constexpr char versionSectionName[] = ".kit.version";

// Found: the numbers as a Windows version resource holds them (major << 16 |
// minor, build << 16 | revision). NoFixedInfo: the section is there but holds
// no such text. None: no section, or no ELF file at all.
pe::VersionInfo versionInfo(std::span<const std::uint8_t> image);

}
