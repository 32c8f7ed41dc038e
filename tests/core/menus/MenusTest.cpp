/*
 * Builds the main menu bar with buildMenus from mainMenu() and a MenuDispatch. It checks the order
 * of the menus and each item's place, check mark, visibility, enabled state and shortcut. It also
 * checks how triggering an item reaches the handler registered for it. Items are looked up by name
 * and index through MenuItems, and handlers are registered per MenuHandler value. A handler's
 * AppError ends up in a message box through the dispatch's prompter.
 */
#include "core/menus/MenuBuilder.h"
#include "core/menus/MenuDispatch.h"
#include "platform/error/AppError.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedPrompter.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

struct Built {
    // items is set up in the constructor's list but declared last, so bar, prompter and dispatch
    // already exist when buildMenus uses them; declaring it above them would hand buildMenus
    // objects not yet constructed.
    Built() : items(buildMenus(bar, mainMenu(), dispatch)) {}

    QMenuBar bar;
    kit::test::ScriptedPrompter prompter;
    MenuDispatch dispatch {prompter};
    MenuItems items;
};

// The captions from the menu bar down to the item.
QStringList place(QAction* action)
{
    QStringList captions {action->text()};
    for (QObject* parent = action->parent(); parent; parent = parent->parent()) {
        // A submenu's own action belongs to the submenu.
        if (auto* menu = qobject_cast<QMenu*>(parent); menu && menu->menuAction() != action)
            captions.prepend(menu->title());
    }
    return captions;
}

TEST(Menus, TopLevelMenusInDisplayOrder)
{
    Built b;
    QStringList captions;
    for (QAction* action : b.bar.actions())
        captions += action->text();
    EXPECT_EQ(captions, (QStringList {u"&Datei"_s, u"&DHCP"_s, u"&Trace"_s, u"&Einstellungen"_s, u"&Funktionen"_s, u"&?"_s}));
}

TEST(Menus, ItemsAreCreatedWhereAndHowTheKitHasThem)
{
    struct Case {
        const char* name;
        int index;
        QStringList place;
        bool checked;
        bool visible;
        bool enabled; // an invisible item counts as disabled too
        QKeySequence shortcut;
    };
    const QKeySequence none;
    // Items that are not part of a numbered group use index 0, which is also the index their
    // handler receives.
    const Case cases[] = {
        {"edit_ini", 1, {u"&Datei"_s, u"&Öffnen"_s, u"*.&INI"_s, u"&Quilmar.INI"_s}, false, true, true, none},
        {"edit_ini", 8, {u"&Datei"_s, u"&Öffnen"_s, u"*.&INI"_s, u"&Remote.ini"_s}, false, true, true, none},
        {"error_anzeigen", 0, {u"&Datei"_s, u"&Öffnen"_s, u"SYSTEM LOGS"_s, u"&Error1.log"_s}, false, true, true, QKeySequence(u"Ctrl+E"_s)},
        {"Beenden", 0, {u"&Datei"_s, u"&Beenden"_s}, false, true, true, QKeySequence(u"Ctrl+B"_s)},
        {"DHCPLOGON", 0, {u"&DHCP"_s, u"DHCP LogON"_s}, false, true, true, QKeySequence(u"Ctrl+O"_s)},
        {"DHCPLOGOFF", 0, {u"&DHCP"_s, u"DHCP LogOFF"_s}, false, true, true, QKeySequence(u"Ctrl+F"_s)},
        {"API_anzeigen", 0, {u"&Trace"_s, u"&API Trace anzeigen"_s}, false, true, true, QKeySequence(u"Ctrl+A"_s)},
        {"IFH_anzeigen", 0, {u"&Trace"_s, u"&IFH Trace anzeigen"_s}, false, true, true, QKeySequence(u"Ctrl+I"_s)},
        {"API_IFH_copy_del", 6, {u"&Trace"_s, u"*.&trc  verschieben."_s, u"API und IFH als &Flashabbruch verschieben."_s},
         false, true, true, QKeySequence(u"Ctrl+X"_s)},
        {"API_IFH_del", 0, {u"&Trace"_s, u"*.t&rc löschen"_s}, false, true, true, QKeySequence(u"Ctrl+L"_s)},
        {"FensterFE", 0, {u"&Einstellungen"_s, u"&Optionen"_s, u"&Fenster in Vordergrund"_s}, true, true, true, none},
        {"firstclick", 0, {u"&Einstellungen"_s, u"&Optionen"_s, u"First&Click"_s}, false, false, false, none},
        {"VM_Control_check", 0, {u"&Einstellungen"_s, u"&Optionen"_s, u"BRIMO Verbindungsmanager Steuern"_s}, true, true, true, none},
        {"user_scan", 0, {u"&Einstellungen"_s, u"&Optionen"_s, u"Online"_s, u"Quilmar &Benutzer prüfen"_s}, true, true, true, none},
        {"online_Versions_check", 0, {u"&Einstellungen"_s, u"&Optionen"_s, u"Online"_s, u"&Versions-Check"_s}, true, true, true, none},
        {"cmd_check_online_update", 0, {u"&Einstellungen"_s, u"&Optionen"_s, u"Online"_s, u"&Update prüfen"_s}, true, true, true, none},
        {"PABD_SG_Checker", 0, {u"&Funktionen"_s, u"Verifikation &1"_s, u"&PABD_SG Checker"_s}, false, false, false, none},
        {"WDP_Folder_Rename", 0, {u"&Funktionen"_s, u"Verifikation &2"_s, u"WDP Ordner nach WEB-Export umbenennen"_s}, false, true, false, none},
        {"cmd_wdpfexp", 0, {u"&Funktionen"_s, u"Verifikation &2"_s, u"WDP im Expert Mode flashen"_s}, false, true, false, none},
        {"Codierdaten_update", 0, {u"&Funktionen"_s, u"Verifikation &2"_s, u"Codierdaten aktualisieren"_s}, false, true, false, none},
        {"PS10", 0, {u"&Funktionen"_s, u"Verifikation &2"_s, u"&PS10"_s}, false, true, false, none},
        {"PS10_PW", 0, {u"&Funktionen"_s, u"Verifikation &2"_s, u"&PS10"_s, u"&PS10 Power"_s}, true, true, true, none},
        {"open_Munvale", 0, {u"&Funktionen"_s, u"&Tools"_s, u"&Munvale Net-Send-Manager"_s}, false, true, true, none},
        {"Info", 0, {u"&?"_s, u"Inf&o"_s}, false, true, true, none},
    };
    Built b;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.index) + ")");
        QAction* action = b.items.action(QString::fromUtf8(c.name), c.index);
        // ASSERT ends the test here, so a missing item is never dereferenced below.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(place(action), c.place);
        EXPECT_EQ(action->isChecked(), c.checked);
        EXPECT_EQ(action->isVisible(), c.visible);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        EXPECT_EQ(action->shortcut(), c.shortcut);
    }
    EXPECT_NE(b.items.menu(u"Optionen"_s, 1), nullptr);
    // FensterFE names an item, not a menu, so the menu lookup gives nullptr.
    EXPECT_EQ(b.items.menu(u"FensterFE"_s), nullptr);
}

TEST(Menus, AClickRunsTheItemsHandlerWithItsIndex)
{
    Built b;
    QStringList ran;
    b.dispatch.add(MenuHandler::edit_ini_Click,
                   [&](int index) { ran += u"edit_ini_Click "_s + QString::number(index); });
    b.dispatch.add(MenuHandler::Beenden_Click, [&](int index) { ran += u"Beenden_Click "_s + QString::number(index); });
    // The handler receives the index of the item that was triggered: edit_ini entry 5 passes 5,
    // and a single item passes 0.
    b.items.action(u"edit_ini"_s, 5)->trigger();
    b.items.action(u"Beenden"_s)->trigger();
    // Items without a registered handler do nothing.
    b.items.action(u"TKR"_s)->trigger();
    EXPECT_EQ(ran, (QStringList {u"edit_ini_Click 5"_s, u"Beenden_Click 0"_s}));
}

TEST(Menus, ACheckedItemsHandlerSeesTheMarkAsItWasAndSetsIt)
{
    Built b;
    QAction* item = b.items.action(u"user_scan"_s);
    std::vector<bool> seen;
    // The handler reads the mark before changing it, so triggering does not flip a checkable item
    // on its own. user_scan starts checked, so the two triggers see true and then false, and the
    // item ends checked.
    b.dispatch.add(MenuHandler::user_scan_Click, [&](int) {
        seen.push_back(item->isChecked());
        item->setChecked(!item->isChecked());
    });
    item->trigger();
    item->trigger();
    EXPECT_EQ(seen, (std::vector<bool> {true, false}));
    EXPECT_TRUE(item->isChecked());

    // Without a handler the mark stays as it is.
    QAction* power = b.items.action(u"PS10_PW"_s);
    // PS10_PW is created checked and has no handler, so it stays checked.
    power->trigger();
    EXPECT_TRUE(power->isChecked());
}
TEST(Menus, AHandlerIsRegisteredOnceAndAFailingOneShowsItsDescriptionOnce)
{
    Built b;
    int runs = 0;
    b.dispatch.add(MenuHandler::TKR_Click, [&](int) {
        ++runs;
        throw kit::AppError {53, u"File not found"_s};
    });
    // A second registration for the same MenuHandler throws std::logic_error and leaves the first
    // handler in place, as the single counted run below shows.
    EXPECT_THROW(b.dispatch.add(MenuHandler::TKR_Click, [](int) {}), std::logic_error);

    // The failing handler's AppError shows only its description, without the number, in one OK
    // box, and the handler runs once, so the failure is not retried.
    b.prompter.expectMessage(u"File not found"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    b.items.action(u"TKR"_s)->trigger();
    EXPECT_EQ(runs, 1);
}

}
}
