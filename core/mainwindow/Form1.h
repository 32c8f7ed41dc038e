#pragma once

#include "core/controls/ControlSets.h"
#include "core/menus/MenuDispatch.h"
#include "core/windowframe/MainWindowFrame.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;

namespace kit {
class PathMapper;
class Prompter;
}

namespace quilmar {

class ProgramEnd;

// Quilmar's main window: the controls of the interface panel, the flash
// options, the tool buttons, the menus and the status bar, named as the kit
// names them, one set per panel, and the three timers. Controls are created
// in the state the kit designs them; nothing here decides what they show or
// what they do: each subsystem connects the set it works on.
class Form1 : public QMainWindow,
              public InterfacePanelControls,
              public FlashOptionControls,
              public ToolButtonControls,
              public StatusBarControls,
              public MenuControls,
              public MainWindowFrame {
    Q_OBJECT
public:
    // What the window's own parts need: the menu handlers report their
    // failures, the batch file list maps its folder, and the window's unload
    // ends the program once no command runs any more.
    struct Services {
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        ProgramEnd& programEnd;
    };

    explicit Form1(const Services& services, QWidget* parent = nullptr);
    ~Form1() override;

    InterfacePanelControls& interfacePanel() { return *this; }
    FlashOptionControls& flashOptions() { return *this; }
    ToolButtonControls& toolButtons() { return *this; }
    StatusBarControls& statusBarPanels() { return *this; }
    MenuControls& menus() { return *this; }

    // The click handlers of the menu items by name; each subsystem registers
    // the handlers it owns.
    MenuDispatch& menuHandlers() { return menuHandlers_; }

    // Status bar panel by its position, 1 to 3.
    QLabel& panel(int position) const;

    QWidget& window() override { return *this; }
    bool isUnloaded() const override { return unloaded_; }
    void unload() override;
    void setTopMost(bool on) override;
    void setWindowSizeTwips(int heightTwips, int widthTwips) override;

    QTimer Timer1;
    QTimer Timer2;
    QTimer Timer3;

signals:
    // The close box was clicked; the window stays until it is unloaded.
    void closeBoxClicked();
    // A status bar panel (position 1 to 3) was clicked.
    void panelClicked(int position);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createToolArea(QWidget* area);
    void createFlashOptions(QWidget* area);
    void createInterfacePanel(QWidget* area);
    void fitFlashOptions(QWidget* area);
    void createStatusBar();

    Services services_;
    MenuDispatch menuHandlers_;
    bool unloaded_ = false;
};

}
