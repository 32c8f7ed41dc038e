#pragma once

#include "core/menus/MenuTable.h"

#include <QString>

#include <map>
#include <span>

class QAction;
class QMenu;
class QMenuBar;

namespace quilmar {

class MenuDispatch;

// The items of a built menu bar by control name and index.
class MenuItems {
public:
    // The item's action; for a submenu the action that opens it.
    QAction* action(const QString& name, int index = 0) const;
    // The submenu, or nullptr for a plain item.
    QMenu* menu(const QString& name, int index = 0) const;

private:
    friend MenuItems buildMenus(QMenuBar&, std::span<const MenuEntry>, const MenuDispatch&);

    static QString key(const QString& name, int index);

    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
};

// Builds the menu bar from the table, every item in its state at creation,
// and connects each item with a handler to the dispatch, which must live as
// long as the menu bar. A checked item's handler sets the check mark itself,
// as every such handler flips it.
MenuItems buildMenus(QMenuBar& bar, std::span<const MenuEntry> entries, const MenuDispatch& dispatch);

}
