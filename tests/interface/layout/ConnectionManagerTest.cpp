/*
 * Checks the panel's two host buttons. While the menu item is checked, each button builds a page
 * URL from the host box's text and hands it to the fixture's HTML dialog recorder. The tests read
 * back the recorder's count, URL and options. Invalid host text or an unchecked item leaves the
 * count at zero.
 */
#include "tests/core/support/MainWindowFixture.h"
#include "tools/wiring/QuilmarWindow.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class ConnectionManagerTest : public testing::Test, public MainWindowSetup {
protected:
    // Built from the fixture's services, so the dialog recorder the window uses is the one the
    // tests read.
    QuilmarWindow window {services(), procedures};
    Form1& f = window.form;
};

TEST_F(ConnectionManagerTest, TheButtonsOpenTheHostsPagesInADialog)
{
    f.VM_Control_check->setChecked(true);
    f.Combo2->setCurrentText(u"BRIMO01"_s);
    f.Command12->click();
    EXPECT_EQ(htmlDialog.shown, 1);
    EXPECT_EQ(htmlDialog.shownUrl, QUrl(u"http://brimo01/vmdeactivate"_s));
    EXPECT_EQ(htmlDialog.shownOptions, u"dialogWidth:350px; dialogHeight:500px"_s);

    f.Combo2->setCurrentText(u"192.168.1.20"_s);
    f.Command13->click();
    // The count adds up over the whole test, so the second page makes it 2.
    EXPECT_EQ(htmlDialog.shown, 2);
    EXPECT_EQ(htmlDialog.shownUrl, QUrl(u"http://192.168.1.20/vmactivate"_s));
}

// The host box's text is taken as it is; one that is no host name or address
// opens nothing, and the launcher that asked goes on.
TEST_F(ConnectionManagerTest, OnlyAValidHostOpensAPage)
{
    f.VM_Control_check->setChecked(true);
    // The list covers empty text, a leading space, an inner space, a path with a query, a user
    // part and a port.
    for (const QString& host : {QString(), u" BRIMO01"_s, u"BRIMO 01"_s, u"brimo01/vmactivate?x=1"_s,
                                u"user@brimo01"_s, u"brimo01:8080"_s}) {
        f.Combo2->setCurrentText(host);
        // The handlers are called directly, without going through the buttons.
        window.panel.connectionManager().Command12_Click();
        window.panel.connectionManager().Command13_Click();
        EXPECT_EQ(htmlDialog.shown, 0) << host.toStdString();
    }
}

TEST_F(ConnectionManagerTest, NothingOpensWhileTheMenuItemIsUnchecked)
{
    f.VM_Control_check->setChecked(false);
    f.Combo2->setCurrentText(u"BRIMO01"_s);
    window.panel.connectionManager().Command12_Click();
    window.panel.connectionManager().Command13_Click();
    EXPECT_EQ(htmlDialog.shown, 0);
}

}
}
