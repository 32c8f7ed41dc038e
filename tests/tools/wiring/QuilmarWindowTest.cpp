#include "tools/wiring/QuilmarWindow.h"

#include "core/menus/MenuTable.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// Menu items whose handlers no subsystem registers yet.
const QSet<QString> notYetHandled = {
    u"error_anzeigen_Click"_s, u"CANtrc_anzeigen_Click"_s, u"Quilmar1trc_anzeigen_Click"_s, u"API_anzeigen_Click"_s,
    u"IFH_anzeigen_Click"_s, u"API_IFH_copy_del_Click"_s, u"API_IFH_del_Click"_s,
    u"HECUHNR_Click"_s, u"WDP_Folder_Rename_Click"_s,
    u"ISTUFE_Write_Click"_s, u"ISTUFE_Read_Click"_s, u"get_FA1_Click"_s, u"LFGNR1_Click"_s, u"PS10_PW_Click"_s,
    u"PS10_AUFN_Click"_s,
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

}
}
