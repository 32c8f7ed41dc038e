/*
 * Builds a 0x400-byte PE image. A DOS header points to NT headers at 0x40, and one .rsrc section
 * has its raw data at 0x200, mapped at RVA 0x1000. Inside it, a three-level resource tree leads to
 * a version block, and each PeSpec field changes one value that the reader checks.
 */
#include "tests/platform/fileversion/PeBuilder.h"

#include <cstring>

namespace pe_test {

namespace {

// Little-endian, the order in which PE fields are stored.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

}

std::vector<std::uint8_t> buildPe(const PeSpec& spec)
{
    constexpr std::size_t ntHeader = 0x40;
    constexpr std::size_t sectionData = 0x200;
    constexpr std::uint32_t sectionRva = 0x1000;
    std::vector<std::uint8_t> b(sectionData + 0x200, 0);

    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, ntHeader);
    std::memcpy(&b[ntHeader], "PE\0\0", 4);

    const std::size_t fileHeader = ntHeader + 4;
    const std::size_t optionalHeader = fileHeader + 20;
    const std::size_t directories = optionalHeader + (spec.pe32Plus ? 112 : 96);
    // The fixed part (96 or 112 bytes) plus 16 data directories of 8 bytes each: 224 for PE32, 240
    // for PE32+.
    const std::uint16_t optionalSize = static_cast<std::uint16_t>(directories - optionalHeader + 16 * 8);
    put16(b, fileHeader, spec.pe32Plus ? 0x8664 : 0x014C);
    put16(b, fileHeader + 2, 1);
    put16(b, fileHeader + 16, optionalSize);
    put16(b, optionalHeader, spec.pe32Plus ? 0x20B : 0x10B);
    put32(b, directories - 4, 16);
    if (spec.resourceDirectory) {
        // Data directory 2 is the resource directory.
        put32(b, directories + 2 * 8, sectionRva);
        put32(b, directories + 2 * 8 + 4, 0x200);
    }

    const std::size_t section = optionalHeader + optionalSize;
    std::memcpy(&b[section], ".rsrc", 5);
    put32(b, section + 8, 0x200);
    put32(b, section + 12, sectionRva);
    put32(b, section + 16, 0x200);
    put32(b, section + 20, sectionData);

    // Three directory levels of one entry each, then the data entry.
    const std::size_t r = sectionData;
    put16(b, r + 14, 1);
    put32(b, r + 16, spec.resourceType);
    // The high bit marks a subdirectory offset relative to the section start. The language entry's
    // 72 lacks it, so it points at the data entry.
    put32(b, r + 20, 0x80000000 | 24);
    put16(b, r + 24 + 14, 1);
    put32(b, r + 24 + 16, spec.resourceId);
    put32(b, r + 24 + 20, 0x80000000 | 48);
    put16(b, r + 48 + 14, 1);
    put32(b, r + 48 + 16, 0x0409);
    put32(b, r + 48 + 20, 72);

    constexpr std::size_t blockOffset = 88;
    constexpr std::uint32_t blockSize = 40 + 52;
    // The data entry gives the block's RVA, so a nonzero dataRvaShift moves it away from where the
    // block really lies, at offset 88.
    put32(b, r + 72, sectionRva + blockOffset + spec.dataRvaShift);
    put32(b, r + 76, blockSize);

    const std::size_t block = r + blockOffset;
    put16(b, block, blockSize);
    put16(b, block + 2, spec.valueLength);
    // With the default 15-character key, its zero terminator, already in the buffer, ends at byte
    // 38, before the fixed info at 40.
    for (std::size_t i = 0; spec.key[i]; ++i)
        put16(b, block + 6 + 2 * i, spec.key[i]);
    put32(b, block + 40, spec.signature);
    put32(b, block + 40 + 4, 0x00010000);
    put32(b, block + 40 + 16, spec.productHigh);
    put32(b, block + 40 + 20, spec.productLow);
    return b;
}

}
