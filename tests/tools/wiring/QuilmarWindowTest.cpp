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

class QuilmarWindowTest : public testing::Test, public test::MainWindowSetup {};

// Every item of the menu table that has a handler (not a menu of items)
// reaches one the subsystems registered.
TEST_F(QuilmarWindowTest, EveryMenuItemReachesARegisteredHandler)
{
    QuilmarWindow window(services(), procedures);
    const MenuDispatch& handlers = window.form.menuHandlers();
    for (const MenuEntry& entry : mainMenu()) {
        if (entry.handler) {
            EXPECT_TRUE(handlers.has(QString::fromUtf8(entry.handler))) << entry.handler;
        }
    }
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
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        // Qt's own, as the menu bar's overflow button.
        if (button->objectName().startsWith(u"qt_"_s) || indicators.contains(button))
            continue;
        const bool onClick = QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        const bool onToggle = QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
        EXPECT_TRUE(onClick || onToggle) << button->metaObject()->className() << " \"" << button->text().toStdString() << "\"";
    }
}

}
}
