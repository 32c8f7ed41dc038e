#pragma once

#include "Ifh32/telegram/Telegram.h"
#include "Ifh32/telegram/TelegramPtr.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// Helpers of the telegram tests: raw byte strings.
namespace ifh::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(Telegram* tm)
{
    const std::uint8_t* buffer = tmGetBuffer(tm);
    return buffer ? Bytes(buffer, buffer + tmGetLength(tm)) : Bytes();
}

inline TelegramPtr parse(const Bytes& bytes)
{
    return TelegramPtr(tmParse(static_cast<std::uint16_t>(bytes.size()), bytes.data()));
}

inline void appendLe16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendLe32(Bytes& out, std::uint32_t value)
{
    appendLe16(out, value & 0xFFFF);
    appendLe16(out, value >> 16);
}

// A raw item: head and data as given, whatever they claim.
inline Bytes rawItem(std::uint16_t type, std::uint16_t subtype, std::uint16_t claimedLength,
                     std::initializer_list<std::uint8_t> data)
{
    Bytes item;
    appendLe16(item, type);
    appendLe16(item, subtype);
    appendLe16(item, claimedLength);
    item.insert(item.end(), data);
    return item;
}

// A raw telegram: a header whose total length is the true length of header
// and body unless another is given, then the body bytes as they are.
inline Bytes rawTelegram(std::uint16_t itemCount, const Bytes& body, std::uint32_t sequence = 7,
                         std::uint32_t command = 2, std::uint32_t version = 0x100, int totalLength = -1)
{
    Bytes out;
    appendLe16(out, 0x4D54);
    appendLe16(out, totalLength < 0 ? static_cast<std::uint32_t>(22 + body.size()) : totalLength);
    appendLe32(out, version);
    appendLe32(out, sequence);
    appendLe32(out, 256);
    appendLe32(out, command);
    appendLe16(out, itemCount);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}
