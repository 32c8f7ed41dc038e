#pragma once

#include "core/menus/MenuTable.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class QToolButton;
class QWidget;

namespace quilmar {

class FileListBox;
class LedIndicator;

// The main window's controls, one set per panel, named as the kit names them.
// The main window is made of these sets and hands each one to the classes
// that work on that panel.

// The interface panel: interface, unit, remote host and mode, runtime switches.
struct InterfacePanelControls {
    QGroupBox* Frame2 = nullptr;
    QComboBox* Combo1 = nullptr;           // interface
    QComboBox* Combo3 = nullptr;           // unit
    QComboBox* APItrc_Value = nullptr;
    QComboBox* Combo2 = nullptr;           // remote host
    QPushButton* Command8 = nullptr;       // interface configuration
    QComboBox* Combo7 = nullptr;           // CAN speed
    QLabel* Label_Interface_Version = nullptr;
    QComboBox* Combo_RetryComm = nullptr;
    QComboBox* IfhTrc_Value = nullptr;
    QComboBox* Combo5 = nullptr;           // remote mode
    QComboBox* DD_Port = nullptr;          // remote port
    QPushButton* Command12 = nullptr;      // connection manager: deactivate
    QRadioButton* Option3 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command13 = nullptr;      // connection manager: activate
    QRadioButton* Option4 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Tester_ID = nullptr;
    std::array<LedIndicator*, 2> LED8 {};  // battery, ignition
};

// The flash tool's mode, batch file list and options.
struct FlashOptionControls {
    QGroupBox* Frame1 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;            // ZB number
    FileListBox* File1 = nullptr;
    QPushButton* cmd_BatchEditor = nullptr;
    QRadioButton* Option1 = nullptr;       // Komfort
    QRadioButton* Option2 = nullptr;       // Experten
    QLabel* Label2 = nullptr;
    std::array<LedIndicator*, 4> AIF {};
    QComboBox* Combo6 = nullptr;           // series
    QCheckBox* Multiinstanz_Check = nullptr;
    LedIndicator* LED1 = nullptr;          // batch run
    QRadioButton* Option5 = nullptr;       // hidden: the user agreed to close during a batch run
    QCheckBox* Check1 = nullptr;           // hidden: a batch run by hand
};

// The tool buttons with their version lamps.
struct ToolButtonControls {
    QPushButton* Command1 = nullptr;  // flash tool
    QPushButton* Command3 = nullptr;  // tool set
    QPushButton* Command4 = nullptr;  // newer flash tool
    QPushButton* Command5 = nullptr;  // closes the suite's programs
    QPushButton* Command7 = nullptr;  // test-procedure tool
    QPushButton* Command10 = nullptr; // coding tool
    QPushButton* Command14 = nullptr; // interface-handler server
    QToolButton* Test = nullptr;      // developer test button
    LedIndicator* LED2 = nullptr;     // flash tool
    LedIndicator* LED3 = nullptr;     // runtime
    LedIndicator* LED4 = nullptr;     // newer flash tool
    LedIndicator* LED5 = nullptr;     // flash tool's server library
    LedIndicator* LED6 = nullptr;     // test-procedure tool
    LedIndicator* LED7 = nullptr;     // coding tool
};

// The status bar, its three panels (positions 1 to 3) and above them the
// line of the notices of background waits, shown only while one is there.
struct StatusBarControls {
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> StatusPanels {};
    QLabel* NoticeLine = nullptr;
};

// The menu bar's menus and items, one member for each line of the menu list
// (a control array for the items of one, indexed as the kit indexes them).
struct MenuControls {
#define MENU_ITEM(depth, kind, name, index, caption, state, shortcut) MENU_MEMBER_##kind(name)
#define MENU_MEMBER_Menu(name) QMenu* name = nullptr;
#define MENU_MEMBER_Item(name) QAction* name = nullptr;
#define MENU_MEMBER_NoHandler(name) QAction* name = nullptr;
#define MENU_MEMBER_ArrayStart(name) std::array<QAction*, menuArraySize(#name)> name {};
#define MENU_MEMBER_ArrayItem(name)
#include "core/menus/MenuItems.def"
#undef MENU_ITEM
#undef MENU_MEMBER_Menu
#undef MENU_MEMBER_Item
#undef MENU_MEMBER_NoHandler
#undef MENU_MEMBER_ArrayStart
#undef MENU_MEMBER_ArrayItem
};

}
