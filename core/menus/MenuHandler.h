#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quilmar {

// The lines of core/menus/MenuItems.def whose item brings a handler of its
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
#include "core/menus/MenuItems.def"
#undef MENU_HANDLER
};

inline constexpr const char* menuHandlerNames[] = {
#define MENU_HANDLER(name) #name "_Click",
#include "core/menus/MenuItems.def"
#undef MENU_HANDLER
};

inline constexpr std::size_t menuHandlerCount = std::size(menuHandlerNames);

// The handler's name, as messages and the test build's steps write it.
constexpr const char* menuHandlerName(MenuHandler handler)
{
    return menuHandlerNames[static_cast<std::size_t>(handler)];
}

// The handler of that name; none for a name no item has.
constexpr std::optional<MenuHandler> menuHandlerNamed(std::string_view name)
{
    for (std::size_t at = 0; at < menuHandlerCount; ++at) {
        if (name == menuHandlerNames[at])
            return static_cast<MenuHandler>(at);
    }
    return std::nullopt;
}

#undef MENU_ITEM
#undef MENU_HANDLER_Menu
#undef MENU_HANDLER_Item
#undef MENU_HANDLER_NoHandler
#undef MENU_HANDLER_ArrayStart
#undef MENU_HANDLER_ArrayItem

}
