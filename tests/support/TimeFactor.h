#pragma once

#include <cstdlib>

namespace kit::test {

// How many times longer than usual a wait may take on this machine:
// KIT_TEST_TIME_FACTOR, a positive number; 1 when it is unset or no such
// number. Deadlines that bound a wait are multiplied by it.
inline double timeFactor()
{
    const char* text = std::getenv("KIT_TEST_TIME_FACTOR");
    if (!text || !*text)
        return 1.0;
    char* end = nullptr;
    const double factor = std::strtod(text, &end);
    return *end == '\0' && factor > 0 && factor < 1e6 ? factor : 1.0;
}

}
