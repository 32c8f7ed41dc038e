#pragma once

#include <optional>
#include <string>
#include <string_view>

// The kit's files hold 8-bit Windows-1252 text; the programs work in UTF-8.
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the code points of the same value, so every byte round-trips.
namespace kit::text {

std::string windows1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold, and bytes that are not valid
// UTF-8, become "?".
std::string utf8ToWindows1252(std::string_view utf8);

// One character: the code point of a byte, and the byte of a code point
// (nothing when Windows-1252 cannot hold it).
char32_t windows1252CodePoint(unsigned char byte);
std::optional<unsigned char> windows1252Byte(char32_t codePoint);

}
