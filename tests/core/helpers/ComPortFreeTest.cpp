/*
 * Checks that ComPortFree reports what a scripted SerialPorts says about a port, and that an
 * AppError thrown for port 9 comes back as false rather than escaping.
 */
#include "core/helpers/ComPortFree.h"

#include "platform/error/AppError.h"

#include <gtest/gtest.h>

namespace {

class ScriptedPorts : public kit::SerialPorts {
public:
    bool isFree(int comPort) override
    {
        if (comPort == 9)
            throw kit::AppError {8010, "gone"};
        return comPort == 1;
    }
    kit::ModemLines modemLines(int) override { return {}; }
};

TEST(ComPortFree, AsksThePortsAndLetsNoFailureOut)
{
    ScriptedPorts ports;
    EXPECT_TRUE(quilmar::ComPortFree(ports, 1));
    EXPECT_FALSE(quilmar::ComPortFree(ports, 2));
    EXPECT_FALSE(quilmar::ComPortFree(ports, 9));
}

}
