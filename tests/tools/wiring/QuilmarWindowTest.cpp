#include "tools/wiring/QuilmarWindow.h"

#include "core/menus/MenuTable.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// Menu items whose handlers no subsystem registers yet.
const QSet<QString> notYetHandled = {
    u"PABD_SG_Checker_Click"_s, u"TKR_Click"_s, u"TKI_Click"_s, u"cmd_wdpfexp_Click"_s,
};

class QuilmarWindowTest : public testing::Test, public test::MainWindowSetup {};

TEST_F(QuilmarWindowTest, EveryMenuItemReachesARegisteredHandlerButTheListedOnes)
{
    QuilmarWindow window(services(), procedures);
    const MenuDispatch& handlers = window.form.menuHandlers();
    QSet<QString> named;
    for (const MenuEntry& entry : mainMenu()) {
        if (!entry.handler)
            continue;
        const QString handler = QString::fromUtf8(entry.handler);
        named += handler;
        EXPECT_EQ(handlers.has(handler), !notYetHandled.contains(handler)) << handler.toStdString();
    }
    // The list names only items of the menu.
    EXPECT_TRUE(named.contains(notYetHandled)) << "the list names an item the menu does not have";
}

// Every button of the main window is connected to a handler (the window is
// only looked at: disconnecting tells whether a connection was there).
TEST_F(QuilmarWindowTest, EveryButtonReachesAHandler)
{
    QuilmarWindow window(services(), procedures);
    Form1& form = window.form;
    // The connection manager's and the batch watch's option buttons only show
    // a state.
    const QSet<QAbstractButton*> indicators = {form.Option3, form.Option4, form.Option5};
    const QSet<QAbstractButton*> notYetConnected = {form.cmd_BatchEditor};
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        // Qt's own, as the menu bar's overflow button.
        if (button->objectName().startsWith(u"qt_"_s) || indicators.contains(button))
            continue;
        const bool connected = QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr)
                               | QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
        EXPECT_EQ(connected, !notYetConnected.contains(button)) << button->metaObject()->className() << " \"" << button->text().toStdString() << "\"";
    }
}

}
}
