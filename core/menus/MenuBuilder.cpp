/*
 * Turns the flat menu table into Qt menus and actions under a menu bar, and records each created
 * action and submenu in a MenuItems keyed by control name and array index. buildMenus walks the
 * entries in order and keeps a stack of the open submenus, one per depth. Each entry that names a
 * handler is wired to the MenuDispatch, which runs that handler on a click.
 */
#include "core/menus/MenuBuilder.h"

#include "core/menus/MenuDispatch.h"

#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace quilmar {

QAction* MenuItems::action(const QString& name, int index) const
{
    const auto found = actions_.find(key(name, index));
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* MenuItems::menu(const QString& name, int index) const
{
    const auto found = menus_.find(key(name, index));
    return found == menus_.end() ? nullptr : found->second;
}

QString MenuItems::key(const QString& name, int index)
{
    // Example: edit_ini with index 3 gives "edit_ini(3)". A lookup must pass the same index, so
    // DHCP, listed with index 1, is found as "DHCP(1)".
    return index == 0 ? name : name + u'(' + QString::number(index) + u')';
}

MenuItems buildMenus(QMenuBar& bar, std::span<const MenuEntry> entries, const MenuDispatch& dispatch)
{
    MenuItems items;
    // The open submenu of each depth; depth 0 adds to the menu bar.
    std::vector<QMenu*> parents;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const MenuEntry& entry = entries[at];
        const QString caption = QString::fromUtf8(entry.caption);
        const QString key = MenuItems::key(QString::fromUtf8(entry.name), entry.index);
        const bool opensSubmenu = at + 1 < entries.size() && entries[at + 1].depth > entry.depth;
        // Cuts the stack back to this entry's depth. After the depth-3 items of INI, for example,
        // the depth-2 LOG entry is added to Oeffnen again.
        parents.resize(static_cast<std::size_t>(entry.depth));

        QAction* action = nullptr;
        if (opensSubmenu) {
            QMenu* menu = parents.empty() ? bar.addMenu(caption) : parents.back()->addMenu(caption);
            parents.push_back(menu);
            items.menus_[key] = menu;
            action = menu->menuAction();
        } else {
            action = parents.empty() ? bar.addAction(caption) : parents.back()->addAction(caption);
        }
        // A repeated key keeps the later entry's action.
        items.actions_[key] = action;

        if (entry.shortcut != 0)
            action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(entry.shortcut)));
        switch (entry.state) {
        case ItemState::Normal:
            break;
        case ItemState::Checked:
            action->setCheckable(true);
            action->setChecked(true);
            break;
        case ItemState::Invisible:
            action->setVisible(false);
            break;
        case ItemState::Disabled:
            action->setEnabled(false);
            break;
        }

        if (entry.handler) {
            const MenuHandler handler = entry.click;
            const int index = entry.index;
            // The action is the connection's context, so the connection ends with it. Handler and
            // index are copied, while dispatch is captured by reference.
            QObject::connect(action, &QAction::triggered, action, [action, &dispatch, handler, index] {
                // Qt has already flipped a checkable item; the handler flips it.
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                dispatch.run(handler, index);
            });
        }
    }
    return items;
}

}
