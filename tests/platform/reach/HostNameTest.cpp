/*
 * Table-driven checks of kit::isValidHostName: IPv4 and IPv6 addresses and names made of letters,
 * digits, hyphens, underscores and dots pass, while empty text, leading hyphens, blanks, shell
 * characters, empty or hyphen-ended labels, schemes, ports, paths, non-ASCII letters and bracketed
 * addresses fail.
 */
#include "platform/reach/HostName.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* host;
    bool valid;
};

class HostNameCheck : public testing::TestWithParam<NameCase> {};

TEST_P(HostNameCheck, AcceptsOnlyHostNamesAndAddresses)
{
    EXPECT_EQ(kit::isValidHostName(QString::fromUtf8(GetParam().host)), GetParam().valid) << GetParam().host;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostNameCheck, testing::Values(
    NameCase {"127.0.0.1", true},
    NameCase {"192.168.10.5", true},
    NameCase {"::1", true},
    NameCase {"fe80::1:2", true},
    NameCase {"werkstatt-pc1", true},
    NameCase {"PC_PRUEF_03", true},
    NameCase {"gw.example.local", true},
    NameCase {"", false},
    NameCase {"-c", false},
    NameCase {"-w 100 host", false},
    NameCase {"host; rm -rf /", false},
    NameCase {"host name", false},
    NameCase {"host\n", false},
    NameCase {"$(reboot)", false},
    NameCase {"a..b", false},
    NameCase {"host.", false},
    NameCase {".host", false},
    NameCase {"bad-.label", false},
    NameCase {"http://host", false},
    NameCase {"host:8080", false},
    NameCase {"host/vmdeactivate", false},
    NameCase {"rechner-müller", false},
    NameCase {"[::1]", false}));

TEST(HostName, LengthLimits)
{
    // A single label of 63 characters passes and one of 64 fails.
    EXPECT_TRUE(kit::isValidHostName(QString(63, 'a')));
    EXPECT_FALSE(kit::isValidHostName(QString(64, 'a')));
    const QString label(49, 'b');
    const QString name = label + '.' + label + '.' + label + '.' + label + '.' + label; // 249
    // Five labels of 49 plus four dots make 249; adding .ccc reaches 253 and passes, while .cccc
    // reaches 254 and fails.
    EXPECT_TRUE(kit::isValidHostName(name + ".ccc"));
    EXPECT_FALSE(kit::isValidHostName(name + ".cccc"));
}

}
