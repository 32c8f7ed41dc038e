#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The first frame a client sends on a new connection: who it is. The identity
// stays the same across reconnects of one process, so the service can tell its
// owner from another client.
namespace netframe {

constexpr std::size_t kMaxClientNameBytes = 31;

struct Hello {
    std::int32_t clientId = 0;   // process id
    std::string clientName;      // host name, at most kMaxClientNameBytes
};

// "HELO", the id as 32-bit little-endian, then the name without a zero byte.
std::vector<std::uint8_t> encodeHello(const Hello& hello);
std::optional<Hello> decodeHello(const std::vector<std::uint8_t>& frame);

// This process: its id and the machine's host name.
Hello localHello();

}
