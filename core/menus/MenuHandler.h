#pragma once

namespace quilmar {

// The lines of core/menus/MenuItemList.h whose item brings a handler of its
// own: MENU_HANDLER(name) for each, in the list's order.
#define MENU_ITEM(depth, kind, name, index, caption, state, shortcut) MENU_HANDLER_##kind(name)
#define MENU_HANDLER_Menu(name)
#define MENU_HANDLER_Item(name) MENU_HANDLER(name)
#define MENU_HANDLER_NoHandler(name)
#define MENU_HANDLER_ArrayStart(name) MENU_HANDLER(name)
#define MENU_HANDLER_ArrayItem(name)

// The click handlers of the menu items, named <item>_Click; the items of a
// control array share one.
enum class MenuHandler {
#define MENU_HANDLER(name) name##_Click,
#include "core/menus/MenuItemList.h"
#undef MENU_HANDLER
};

// The handler's name, as the menu table gives it to the dispatch.
constexpr const char* menuHandlerName(MenuHandler handler)
{
    constexpr const char* names[] = {
#define MENU_HANDLER(name) #name "_Click",
#include "core/menus/MenuItemList.h"
#undef MENU_HANDLER
    };
    return names[static_cast<int>(handler)];
}

#undef MENU_ITEM
#undef MENU_HANDLER_Menu
#undef MENU_HANDLER_Item
#undef MENU_HANDLER_NoHandler
#undef MENU_HANDLER_ArrayStart
#undef MENU_HANDLER_ArrayItem

}
