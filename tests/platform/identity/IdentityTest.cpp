/*
 * Checks that machineIdentity takes the user, computer and system folder from the file named by
 * KIT_MACHINE_CONFIG when it sets them. Otherwise it falls back to the effective user's account
 * name, the host name and a fixed system folder.
 */
#include "platform/identity/Identity.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

class IdentityTest : public testing::Test {
protected:
    kit::test::TempFolder folder;
    const kit::test::ScopedEnv machineConfig {"KIT_MACHINE_CONFIG", folder / "machine.ini"};
};

TEST_F(IdentityTest, MachineConfigurationOverridesTheRealValues)
{
    kit::test::writeFile(folder / "machine.ini",
        "[System]\r\nUserName=Prüfer\r\nComputerName=WERKSTATT01\r\nSystemFolder=D:\\WINNT\\system32\r\n");
    const kit::Identity identity = kit::machineIdentity();
    EXPECT_EQ(identity.userName, QString::fromUtf8("Prüfer"));
    EXPECT_EQ(identity.computerName, "WERKSTATT01");
    EXPECT_EQ(identity.systemFolder, "D:\\WINNT\\system32");
}

TEST_F(IdentityTest, RealValuesWhenNotConfigured)
{
    // An empty UserName counts as not configured.
    kit::test::writeFile(folder / "machine.ini", "[System]\r\nUserName=\r\n");
    const kit::Identity identity = kit::machineIdentity();
    EXPECT_EQ(identity.userName, QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(identity.computerName, QString::fromLocal8Bit(host));
    EXPECT_EQ(identity.systemFolder, "C:\\WINDOWS\\system32");
}

}
