#pragma once

#include <span>

namespace quilmar {

// The state in which a menu item is created.
enum class ItemState { Normal, Checked, Invisible, Disabled };

// One item of the main window's menu bar. Items stand in display order;
// depth gives the nesting (0: the menu bar itself), and an item followed by
// a deeper one opens that submenu.
struct MenuEntry {
    int depth;
    const char* name;    // control name
    int index;           // index in its control array; 0 when it has none
    const char* caption; // UTF-8, "&" before the access letter
    ItemState state;
    char shortcut;       // Ctrl together with this letter; 0 for none
    const char* handler; // the click handler's name; nullptr when there is none
};

// The main window's menu bar.
std::span<const MenuEntry> mainMenu();

}
