#pragma once

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace kit::test {

// How many times slower than a quiet machine the tests may run:
// KIT_TEST_TIME_FACTOR, a positive number (default 1). Every deadline of a
// wait scales with it.
inline double timeFactor()
{
    static const double factor = [] {
        const char* text = std::getenv("KIT_TEST_TIME_FACTOR");
        if (!text || !*text)
            return 1.0;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (*end || !std::isfinite(value) || value <= 0)
            throw std::invalid_argument("KIT_TEST_TIME_FACTOR must be a positive number");
        return value;
    }();
    return factor;
}

}
