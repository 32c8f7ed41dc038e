/*
 * Checks mapNetError on a table of network errors: 0 stays 0, each listed negative has its own
 * code, -200 and 1 fall to 150, and 5 gives 154.
 */
#include "Ifh32/Quorlin32/NetErrors.h"

#include <gtest/gtest.h>

namespace {

TEST(MapNetError, GivesTheResultCodeOfEveryNetworkError)
{
    struct Case {
        std::int16_t error;
        std::int16_t result;
    };
    const Case cases[] = {
        {0, 0},     {-1, 150},  {-10, 159}, {-15, 164}, {-19, 168}, {-29, 178}, {-30, 153}, {-31, 152},
        {-32, 152}, {-33, 38},  {-34, 167}, {-35, 159}, {-36, 150}, {-200, 150}, {1, 150},  {5, 154},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quorlin::mapNetError(c.error), c.result) << c.error;
}

}
