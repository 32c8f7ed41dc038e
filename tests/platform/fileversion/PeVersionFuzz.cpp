/*
 * Fuzz entry point that hands arbitrary bytes to the PE version reader and ignores its result.
 */
#include "platform/fileversion/PeVersion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kit::pe::versionInfo(std::span(data, size));
    return 0;
}
