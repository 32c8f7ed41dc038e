/*
 * Turns a network-library error into the client's result code, and zero stays zero.
 */
#include "Ifh32/Quorlin32/NetErrors.h"

namespace quorlin {

std::int16_t mapNetError(std::int16_t error)
{
    if (error == 0)
        return 0;
    if (error > 0)
        return static_cast<std::int16_t>(149 + error);
    // Errors -1 to -29 count up from 149, so the time-out -10 gives 159.
    if (error >= -29)
        return static_cast<std::int16_t>(149 - error);
    switch (error) {
    case -30: return 153;
    case -31:
    case -32: return 152;
    case -33: return 38;
    case -34: return 167;
    case -35: return 159;
    default: return 150;
    }
}

}
