#include "core/menus/MenuTable.h"

namespace quilmar {

namespace {

constexpr bool hasHandler(MenuKind kind)
{
    return kind != MenuKind::Menu && kind != MenuKind::NoHandler;
}

// A line without a handler of its own names none; its click is never read.
#define MENU_CLICK_Menu(name) MenuHandler {}
#define MENU_CLICK_Item(name) MenuHandler::name##_Click
#define MENU_CLICK_NoHandler(name) MenuHandler {}
#define MENU_CLICK_ArrayStart(name) MenuHandler::name##_Click
#define MENU_CLICK_ArrayItem(name) MenuHandler::name##_Click

constexpr MenuEntry entries[] = {
#define MENU_ITEM(depth, kind, name, index, caption, state, shortcut) \
    {depth, MenuKind::kind, #name, index, caption, ItemState::state, shortcut, \
     hasHandler(MenuKind::kind) ? #name "_Click" : nullptr, MENU_CLICK_##kind(name)},
#include "core/menus/MenuItems.def"
#undef MENU_ITEM
};

#undef MENU_CLICK_Menu
#undef MENU_CLICK_Item
#undef MENU_CLICK_NoHandler
#undef MENU_CLICK_ArrayStart
#undef MENU_CLICK_ArrayItem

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
