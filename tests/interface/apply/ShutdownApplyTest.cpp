/*
 * Checks that Beenden_Click on the whole QuilmarWindow unloads the form and, on the way, applies
 * Combo1's interface upper-cased to the runtime INI without adding a RemoteHost.
 */
#include "core/shutdown/Shutdown.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tools/wiring/QuilmarWindow.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// MainWindowSetup supplies services and procedures, and the test builds the full window itself
// instead of a bare form.
class ShutdownApplyTest : public testing::Test, public MainWindowSetup {};

TEST_F(ShutdownApplyTest, ClosingTheWindowAppliesThePanelsInterface)
{
    QuilmarWindow window(services(), procedures);
    window.form.Combo1->setCurrentText(u"vexa"_s);
    window.core.shutdown().Beenden_Click();
    EXPECT_TRUE(window.form.isUnloaded());
    // "vexa" arrives as "VEXA", so shutdown goes through the same upper-casing apply step.
    EXPECT_EQ(iniValue("C:\\CORVANE\\BIN\\corvane.ini", "Configuration", "Interface"), "VEXA");
    EXPECT_EQ(iniValue("C:\\CORVANE\\BIN\\corvane.ini", "TCP", "RemoteHost"), std::nullopt);
}

}
}
