#pragma once

#include "core/menus/MenuHandler.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace quilmar {

// The state in which a menu item is created.
enum class ItemState { Normal, Checked, Invisible, Disabled };

// What a line of core/menus/MenuItems.def makes of its item.
enum class MenuKind {
    Menu,       // opens a submenu
    Item,       // a command with its own handler
    NoHandler,  // a command without a handler
    ArrayStart, // the first item of a control array, which has one handler
    ArrayItem,  // a further item of that control array
};

// One item of the main window's menu bar. Items stand in display order;
// depth gives the nesting (0: the menu bar itself), and an item followed by
// a deeper one opens that submenu.
struct MenuEntry {
    int depth;
    MenuKind kind;
    const char* name;    // control name
    int index;           // index in its control array; 0 when it has none
    const char* caption; // UTF-8, "&" before the access letter
    ItemState state;
    char shortcut;       // Ctrl together with this letter; 0 for none
    const char* handler; // the click handler's name; nullptr when there is none
    MenuHandler click;   // the click handler, where there is one
};

// The main window's menu bar.
std::span<const MenuEntry> mainMenu();

// One past the highest index of the named control array's items.
constexpr std::size_t menuArraySize(std::string_view name)
{
    std::size_t size = 0;
#define MENU_ITEM(depth, kind, item, index, caption, state, shortcut) \
    if (name == #item)                                                \
        size = std::max<std::size_t>(size, index + 1);
#include "core/menus/MenuItems.def"
#undef MENU_ITEM
    return size;
}

}
