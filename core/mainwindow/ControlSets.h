#pragma once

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

// The status bar and its three panels (positions 1 to 3).
struct StatusBarControls {
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> StatusPanels {};
};

// The menu bar's menus and items.
struct MenuControls {
    QMenu* Datei = nullptr;
    QMenu* Oeffnen = nullptr;
    QMenu* INI = nullptr;
    std::array<QAction*, 9> edit_ini {}; // indexes 1 to 8
    QMenu* LOG = nullptr;
    QAction* error_anzeigen = nullptr;
    QAction* CANtrc_anzeigen = nullptr;
    QAction* Quilmar1trc_anzeigen = nullptr;
    QAction* Form1_Reconfig = nullptr;
    QAction* Beenden = nullptr;
    QMenu* DHCP = nullptr;
    QAction* DHCPLOGON = nullptr;
    QAction* DHCPLOGOFF = nullptr;
    QMenu* trace = nullptr;
    QAction* API_anzeigen = nullptr;
    QAction* IFH_anzeigen = nullptr;
    QMenu* API_IFH_copy_del_menu = nullptr;
    std::array<QAction*, 7> API_IFH_copy_del {}; // indexes 1 to 6
    QAction* API_IFH_del = nullptr;
    QMenu* Tooleinstellungen = nullptr;
    QAction* Pfadeinstellungen = nullptr;
    QAction* EDITOR_select = nullptr;
    QMenu* Optionen = nullptr;
    QAction* FensterFE = nullptr;
    QAction* firstclick = nullptr;
    QAction* VM_Control_check = nullptr;
    QMenu* Online = nullptr;
    QAction* user_scan = nullptr;
    QAction* online_Versions_check = nullptr;
    QAction* cmd_check_online_update = nullptr;
    QMenu* Sonderfunktionen = nullptr;
    QMenu* FlashVerifikation1 = nullptr;
    QAction* Convert = nullptr;
    QAction* PABD_SG_Checker = nullptr;
    QAction* TKR = nullptr;
    QAction* TKI = nullptr;
    QAction* ExtTimer = nullptr;
    QAction* HECUHNR = nullptr;
    QMenu* FlashVerifikation2 = nullptr;
    QAction* WDP_Folder_Rename = nullptr;
    QAction* cmd_wdpfexp = nullptr;
    QAction* ISTUFE_Write = nullptr;
    QAction* ISTUFE_Read = nullptr;
    QAction* Codierdaten_update = nullptr;
    QAction* get_FA1 = nullptr;
    QAction* LFGNR1 = nullptr;
    QAction* FGChecksum = nullptr;
    QMenu* PS10 = nullptr;
    QAction* PS10_PW = nullptr;
    QAction* PS10_AUFN = nullptr;
    QMenu* Tools_menue = nullptr;
    QAction* open_Munvale = nullptr;
    QMenu* sonstiges = nullptr;
    QAction* open_tipsundtricks = nullptr;
    QAction* open_manual = nullptr;
    QAction* cmdUPDATE = nullptr;
    QAction* Info = nullptr;
};

}
