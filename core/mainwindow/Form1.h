#pragma once

#include "core/mainwindow/MainWindowServices.h"
#include "core/mainwindow/UnloadMode.h"
#include "core/menus/MenuDispatch.h"
#include "core/versions/VersionReader.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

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

namespace quilmar {

class FileListBox;
class FrameCommands;
class LedIndicator;
class Shutdown;
class StartUp;
class StatusPanelClick;
class UserCount;
class VersionCheck;
enum class StartUpEnd;

// Quilmar's main window. It owns every control of the interface panel, the
// flash options, the tool buttons, the menus, the status bar and the timers,
// named as the kit names them; the start-up, the shutdown and the
// procedures of the other parts work on them. Controls are created in the
// state the kit designs them; nothing here decides what they show.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(const MainWindowServices& services, QWidget* parent = nullptr);
    ~Form1() override;

    // The load event: runs the whole start-up; also run again on the open
    // window by "&Rekonfigurieren".
    StartUpEnd Form_Load();
    void Form1_Reconfig_Click();
    void Beenden_Click();

    // A request to close the main window; returns whether it was cancelled.
    // The close box, the desktop session's end and SIGTERM come here.
    bool requestClose(UnloadMode mode);

    // The program unloads the main window itself: it is hidden, its timers
    // stop, and the program ends once the running command has returned.
    void unload();
    bool isUnloaded() const { return unloaded_; }

    // Keeps the window above all others, or not; neither moved nor resized.
    void setTopMost(bool on);

    // The window's outer size in twips, as the kit's layouts give it.
    void setWindowSizeTwips(int heightTwips, int widthTwips);

    // Status bar panel by its position, 1 to 3.
    QLabel& panel(int position) const;

    // The click handlers of the menu items by name: the main window's own
    // are registered here, the other parts' where the program is wired.
    MenuDispatch& menuHandlers() { return menuHandlers_; }

    // The tool-version check (the argument is not used), the caption ticker
    // with the file list refresh, the user count, and a click on a status
    // panel (position 1 to 3).
    void Versionscheck(const QString& text);
    void Timer1_Timer();
    void Timer2_Timer();
    void StatusBar1_PanelClick(int position);

    // Menu bar.
    QMenu* Datei;
    QMenu* Oeffnen;
    QMenu* INI;
    std::array<QAction*, 9> edit_ini {}; // indexes 1 to 8
    QMenu* LOG;
    QAction* error_anzeigen;
    QAction* CANtrc_anzeigen;
    QAction* Quilmar1trc_anzeigen;
    QAction* Form1_Reconfig;
    QAction* Beenden;
    QMenu* DHCP;
    QAction* DHCPLOGON;
    QAction* DHCPLOGOFF;
    QMenu* trace;
    QAction* API_anzeigen;
    QAction* IFH_anzeigen;
    QMenu* API_IFH_copy_del_menu;
    std::array<QAction*, 7> API_IFH_copy_del {}; // indexes 1 to 6
    QAction* API_IFH_del;
    QMenu* Tooleinstellungen;
    QAction* Pfadeinstellungen;
    QAction* EDITOR_select;
    QMenu* Optionen;
    QAction* FensterFE;
    QAction* firstclick;
    QAction* VM_Control_check;
    QMenu* Online;
    QAction* user_scan;
    QAction* online_Versions_check;
    QAction* cmd_check_online_update;
    QMenu* Sonderfunktionen;
    QMenu* FlashVerifikation1;
    QAction* Convert;
    QAction* PABD_SG_Checker;
    QAction* TKR;
    QAction* TKI;
    QAction* ExtTimer;
    QAction* HECUHNR;
    QMenu* FlashVerifikation2;
    QAction* WDP_Folder_Rename;
    QAction* cmd_wdpfexp;
    QAction* ISTUFE_Write;
    QAction* ISTUFE_Read;
    QAction* Codierdaten_update;
    QAction* get_FA1;
    QAction* LFGNR1;
    QAction* FGChecksum;
    QMenu* PS10;
    QAction* PS10_PW;
    QAction* PS10_AUFN;
    QMenu* Tools_menue;
    QAction* open_Munvale;
    QMenu* sonstiges;
    QAction* open_tipsundtricks;
    QAction* open_manual;
    QAction* cmdUPDATE;
    QAction* Info;

    // Tool buttons and lamps.
    QPushButton* Command1;  // flash tool
    QPushButton* Command3;  // tool set
    QPushButton* Command4;  // newer flash tool
    QPushButton* Command5;  // closes the suite's programs
    QPushButton* Command7;  // test-procedure tool
    QPushButton* Command10; // coding tool
    QPushButton* Command14; // interface-handler server
    QToolButton* Test;      // developer test button
    LedIndicator* LED1;     // batch run
    LedIndicator* LED2;     // tool versions: flash tool
    LedIndicator* LED3;     // runtime
    LedIndicator* LED4;     // newer flash tool
    LedIndicator* LED5;     // flash tool's server library
    LedIndicator* LED6;     // test-procedure tool
    LedIndicator* LED7;     // coding tool
    std::array<LedIndicator*, 2> LED8 {}; // battery, ignition

    // Flash mode and options.
    QGroupBox* Frame1;
    QSlider* Slider1;
    QLabel* Label1;
    QLineEdit* Text1;
    FileListBox* File1;
    QPushButton* cmd_BatchEditor;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label2;
    std::array<LedIndicator*, 4> AIF {};
    QComboBox* Combo6;
    QCheckBox* Multiinstanz_Check;

    // Interface panel.
    QGroupBox* Frame2;
    QComboBox* Combo1;
    QComboBox* Combo3;
    QComboBox* APItrc_Value;
    QComboBox* Combo2;
    QPushButton* Command8;
    QComboBox* Combo7;
    QLabel* Label_Interface_Version;
    QComboBox* Combo_RetryComm;
    QComboBox* IfhTrc_Value;
    QComboBox* Combo5;
    QComboBox* DD_Port;
    QPushButton* Command12;
    QRadioButton* Option3;
    QLabel* Label3;
    QPushButton* Command13;
    QRadioButton* Option4;
    QLabel* Label4;
    QComboBox* Tester_ID;

    QStatusBar* StatusBar1;
    std::array<QLabel*, 3> StatusPanels {};

    QTimer Timer1;
    QTimer Timer2;
    QTimer Timer3;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createToolArea(QWidget* area);
    void createFlashOptions(QWidget* area);
    void createInterfacePanel(QWidget* area);
    void createStatusBar();
    void createCommands();
    void connectHandlers();

    MainWindowServices services_;
    MenuDispatch menuHandlers_;
    FileVersionReader versionReader_;
    std::unique_ptr<Shutdown> shutdown_;
    std::unique_ptr<StartUp> startUp_;
    std::unique_ptr<VersionCheck> versionCheck_;
    std::unique_ptr<UserCount> userCount_;
    std::unique_ptr<FrameCommands> commands_;
    std::unique_ptr<StatusPanelClick> panelClick_;
    bool unloaded_ = false;
};

}
