/*
 * Checks how COM numbers map to devices: a [Ports] entry (name in any case) gives the device, an
 * empty entry falls back to /dev/ttyS with the number less one, none marks absence, and numbers
 * below one give an empty path.
 */
#include "platform/serial/MachinePortTable.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(MachinePortTable, ConfiguredDeviceElseTheMatchingTtySUnlessMarkedAbsent)
{
    kit::test::TempFolder folder;
    kit::test::writeFile(folder / "machine.ini", "[Ports]\r\ncom3=/dev/ttyUSB0\r\nCOM4=\r\nCOM5=none\r\n");
    const kit::test::ScopedEnv config("KIT_MACHINE_CONFIG", folder / "machine.ini");
    const kit::MachinePortTable table;
    EXPECT_EQ(table.device(3), "/dev/ttyUSB0");
    EXPECT_EQ(table.device(1), "/dev/ttyS0");
    EXPECT_EQ(table.device(4), "/dev/ttyS3");
    EXPECT_EQ(table.device(5), "") << "marked absent";
    EXPECT_EQ(table.device(16), "/dev/ttyS15");
    EXPECT_EQ(table.device(0), "");
    EXPECT_EQ(table.device(-2), "");
}

}
