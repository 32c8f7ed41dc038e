/*
 * Fuzz entry point that hands arbitrary bytes to the ELF version reader and ignores its result.
 */
#include "platform/fileversion/ElfVersion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kit::elf::versionInfo(std::span(data, size));
    return 0;
}
