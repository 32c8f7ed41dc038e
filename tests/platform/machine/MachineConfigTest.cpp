/*
 * Checks where the machine configuration file is taken from, an environment variable or a fixed
 * default, and that each kit::machineSetting call reads that file afresh, matches section and key
 * regardless of case, and gives the fallback for an empty value.
 */
#include "platform/machine/MachineConfig.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

using kit::test::ScopedEnv;
using kit::test::TempFolder;
using kit::test::writeFile;

TEST(MachineConfig, FileComesFromTheEnvironmentOrTheDefaultPlace)
{
    ScopedEnv config("KIT_MACHINE_CONFIG");
    config.unset();
    EXPECT_EQ(kit::machineConfigFile(), "/etc/corvane-kit/machine.ini");
    // An empty variable counts as unset.
    config.set("");
    EXPECT_EQ(kit::machineConfigFile(), "/etc/corvane-kit/machine.ini");
    config.set("/tmp/elsewhere.ini");
    EXPECT_EQ(kit::machineConfigFile(), "/tmp/elsewhere.ini");
}

TEST(MachineConfig, SettingsAreReadAtEveryCall)
{
    TempFolder folder;
    const auto file = folder / "machine.ini";
    const ScopedEnv config("KIT_MACHINE_CONFIG", file);

    // The file does not exist yet, so the fallback comes back.
    EXPECT_EQ(kit::machineSetting("System", "UserName", "fallback"), "fallback");
    writeFile(file, "[System]\r\nUserName = Werkstatt\r\nPeRunner=\r\n[Ports]\r\nCOM1=/dev/ttyS0\r\n");
    EXPECT_EQ(kit::machineSetting("system", "username", "fallback"), "Werkstatt");
    EXPECT_EQ(kit::machineSetting("System", "PeRunner", "none"), "none");
    EXPECT_EQ(kit::machineSetting("Ports", "COM1"), "/dev/ttyS0");
    EXPECT_EQ(kit::machineSetting("Ports", "COM2"), "");

    // Rewriting the file changes the next answer, so nothing is cached between calls.
    writeFile(file, "[System]\r\nUserName=Pruefstand\r\n");
    EXPECT_EQ(kit::machineSetting("System", "UserName"), "Pruefstand");
}
