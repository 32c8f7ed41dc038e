#pragma once

#include <cstdint>
#include <vector>

// Builds a small PE image with one resource section holding a version
// resource, with knobs to break each part the reader looks at.
namespace pe_test {

struct PeSpec {
    bool pe32Plus = false;
    bool resourceDirectory = true;
    std::uint32_t resourceType = 16;
    std::uint32_t resourceId = 1;
    const char16_t* key = u"VS_VERSION_INFO";
    std::uint16_t valueLength = 52;
    std::uint32_t signature = 0xFEEF04BD;
    std::uint32_t productHigh = 0x00070003;
    std::uint32_t productLow = 0x0000000C;
    std::uint32_t dataRvaShift = 0; // moves the data entry's address
};

std::vector<std::uint8_t> buildPe(const PeSpec& spec);

}
