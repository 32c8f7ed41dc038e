/*
 * Builds and reads the hello frame, the first telegram on a connection, and makes this process's
 * own hello. The frame is 8 fixed bytes (the magic and the id) followed by the name, so it is 8 to
 * 39 bytes long. For example, id 0x01020304 is written as 04 03 02 01.
 */
#include "outside/netframe/Hello.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace netframe {

namespace {

constexpr std::uint8_t kMagic[4] = {'H', 'E', 'L', 'O'};
constexpr std::size_t kFixedBytes = sizeof kMagic + 4;

}

std::vector<std::uint8_t> encodeHello(const Hello& hello)
{
    // Longer names are cut to 31 bytes, so an encoded hello never fails the length check in
    // decodeHello.
    const std::size_t nameBytes = std::min(hello.clientName.size(), kMaxClientNameBytes);
    std::vector<std::uint8_t> frame(kMagic, kMagic + sizeof kMagic);
    const auto id = static_cast<std::uint32_t>(hello.clientId);
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(static_cast<std::uint8_t>(id >> shift));
    frame.insert(frame.end(), hello.clientName.begin(), hello.clientName.begin() + static_cast<std::ptrdiff_t>(nameBytes));
    return frame;
}

std::optional<Hello> decodeHello(const std::vector<std::uint8_t>& frame)
{
    // The frame is rejected when it is too short to hold the id, longer than the largest name
    // allows, or does not start with the magic.
    if (frame.size() < kFixedBytes || frame.size() > kFixedBytes + kMaxClientNameBytes
        || !std::equal(kMagic, kMagic + sizeof kMagic, frame.begin()))
        return std::nullopt;
    std::uint32_t id = 0;
    for (int i = 0; i < 4; ++i)
        id |= std::uint32_t(frame[sizeof kMagic + i]) << (8 * i);
    Hello hello;
    hello.clientId = static_cast<std::int32_t>(id);
    hello.clientName.assign(frame.begin() + kFixedBytes, frame.end());
    // A zero byte would cut the name short when it is handed on as a C string.
    if (hello.clientName.find('\0') != std::string::npos)
        return std::nullopt;
    return hello;
}

Hello localHello()
{
    char host[HOST_NAME_MAX + 1] = {};
    // One byte stays zero even if the host name is truncated, so strnlen always finds an end. If
    // the call fails, the name is empty.
    if (gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    Hello hello;
    hello.clientId = static_cast<std::int32_t>(getpid());
    hello.clientName.assign(host, strnlen(host, kMaxClientNameBytes));
    return hello;
}

}
