#pragma once

#include <cstdint>

// Little-endian fields of the wire format, written and read byte by byte so
// the result does not depend on the host's byte order or alignment.
namespace ifh {

inline void putLe16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void putLe32(std::uint8_t* at, std::uint32_t value)
{
    putLe16(at, static_cast<std::uint16_t>(value));
    putLe16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline std::uint16_t getLe16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t getLe32(const std::uint8_t* at)
{
    return getLe16(at) | (static_cast<std::uint32_t>(getLe16(at + 2)) << 16);
}

}
