#pragma once

class QWidget;

namespace quilmar {

// The main window as a whole, as the panels' procedures see it: its widget
// (enabled state, caption, owner of boxes), its layout size and whether it
// has been unloaded, which ends every command that was waiting meanwhile.
class MainWindowFrame {
public:
    virtual ~MainWindowFrame() = default;

    virtual QWidget& window() = 0;
    virtual bool isUnloaded() const = 0;

    // Hides the window, stops its timers and ends the program once no
    // command runs any more. Asks nothing: the shutdown asks first.
    virtual void unload() = 0;

    // Keeps the window above all others, or not; neither moved nor resized.
    virtual void setTopMost(bool on) = 0;

    // The window's outer size in twips, as the kit's layouts give it; the
    // window grows where its controls or its menu bar need more room.
    virtual void setWindowSizeTwips(int heightTwips, int widthTwips) = 0;
};

}
