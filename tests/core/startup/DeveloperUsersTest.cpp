/*
 * Checks developerUsers(), which reads the DeveloperUsers list from the machine config file named
 * by KIT_MACHINE_CONFIG and returns its names in a normalised form.
 */
#include "core/startup/DeveloperUsers.h"

#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

TEST(DeveloperUsers, NamesAreTrimmedAndUpperCasedAsTheUserNameIsCompared)
{
    QTemporaryDir folder;
    const std::string file = folder.filePath(u"machine.ini"_s).toStdString();
    // Points the variable at a file in the temporary folder for this test only.
    const kit::test::ScopedEnv config("KIT_MACHINE_CONFIG", file);
    const struct {
        const char* value;
        QStringList names;
    } cases[] = {
        {"", {}},
        {" admin , ,Tester,", {u"ADMIN"_s, u"TESTER"_s}},
        {"weiß,müller", {u"WEIß"_s, u"MÜLLER"_s}},
    };
    for (const auto& c : cases) {
        // Each case rewrites the whole file with CR LF line ends before reading it.
        std::ofstream(file, std::ios::binary) << "[Quilmar]\r\nDeveloperUsers=" << c.value << "\r\n";
        EXPECT_EQ(developerUsers(), c.names) << c.value;
    }
}

}
}
