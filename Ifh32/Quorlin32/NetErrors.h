#pragma once

#include <cstdint>

namespace quorlin {

// Nothing arrived within the receive time-out.
inline constexpr std::int16_t kNetTimeout = -10;
// Network errors the client itself produces.
inline constexpr std::int16_t kNetNoIniFile = -19;
inline constexpr std::int16_t kNetNotStarted = -30;
inline constexpr std::int16_t kNetLibraryMissing = -34;

// The client's result for a failure of its own (no answer, a broken telegram).
inline constexpr std::int16_t kGeneralFailure = 10;

// A network-library error as the client's result code.
std::int16_t mapNetError(std::int16_t error);

}
