#include "platform/machine/MachineConfig.h"

#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using kit::test::TempFolder;
using kit::test::writeFile;

TEST(MachineConfig, FileComesFromTheEnvironmentOrTheDefaultPlace)
{
    unsetenv("KIT_MACHINE_CONFIG");
    EXPECT_EQ(kit::machineConfigFile(), "/etc/corvane-kit/machine.ini");
    setenv("KIT_MACHINE_CONFIG", "", 1);
    EXPECT_EQ(kit::machineConfigFile(), "/etc/corvane-kit/machine.ini");
    setenv("KIT_MACHINE_CONFIG", "/tmp/elsewhere.ini", 1);
    EXPECT_EQ(kit::machineConfigFile(), "/tmp/elsewhere.ini");
    unsetenv("KIT_MACHINE_CONFIG");
}

TEST(MachineConfig, SettingsAreReadAtEveryCall)
{
    TempFolder folder;
    const auto file = folder / "machine.ini";
    setenv("KIT_MACHINE_CONFIG", file.c_str(), 1);

    EXPECT_EQ(kit::machineSetting("System", "UserName", "fallback"), "fallback");
    writeFile(file, "[System]\r\nUserName = Werkstatt\r\nPeRunner=\r\n[Ports]\r\nCOM1=/dev/ttyS0\r\n");
    EXPECT_EQ(kit::machineSetting("system", "username", "fallback"), "Werkstatt");
    EXPECT_EQ(kit::machineSetting("System", "PeRunner", "none"), "none");
    EXPECT_EQ(kit::machineSetting("Ports", "COM1"), "/dev/ttyS0");
    EXPECT_EQ(kit::machineSetting("Ports", "COM2"), "");

    writeFile(file, "[System]\r\nUserName=Pruefstand\r\n");
    EXPECT_EQ(kit::machineSetting("System", "UserName"), "Pruefstand");
    unsetenv("KIT_MACHINE_CONFIG");
}
