#include "core/menus/MenuTable.h"

namespace quilmar {

namespace {

constexpr bool hasHandler(MenuKind kind)
{
    return kind != MenuKind::Menu && kind != MenuKind::NoHandler;
}

constexpr MenuEntry entries[] = {
#define MENU_ITEM(depth, kind, name, index, caption, state, shortcut) \
    {depth, MenuKind::kind, #name, index, caption, ItemState::state, shortcut, \
     hasHandler(MenuKind::kind) ? #name "_Click" : nullptr},
#include "core/menus/MenuItemList.h"
#undef MENU_ITEM
};

// The builder opens a submenu where the next item is deeper; the control set
// declares a QMenu* where the list says Menu. Both must agree.
constexpr bool menusOpenSubmenus()
{
    const std::span<const MenuEntry> all = entries;
    for (std::size_t at = 0; at < all.size(); ++at) {
        const bool opensSubmenu = at + 1 < all.size() && all[at + 1].depth > all[at].depth;
        if (opensSubmenu != (all[at].kind == MenuKind::Menu))
            return false;
    }
    return true;
}
static_assert(menusOpenSubmenus(), "a Menu line, and only such a line, must be followed by deeper ones");

}

std::span<const MenuEntry> mainMenu()
{
    return entries;
}

}
