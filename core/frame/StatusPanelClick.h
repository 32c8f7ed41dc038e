#pragma once

#include "platform/prompt/Prompter.h"
#include "platform/shell/ShellOpener.h"

#include <QString>

#include <array>
#include <functional>

class QAction;
class QLabel;

namespace quilmar {

// What a click on a panel of the main window's status bar does: panel 1
// explains a runtime error code, panel 2 opens the gateway's address in the
// browser and in telnet, panel 3 shows who else runs Quilmar. A window that
// fails to open is tried again, and one that keeps failing ends the click
// without a word; an address that no program takes is said in a box.
class StatusPanelClick {
public:
    struct Targets {
        // The runtime error explanation for an error code, and the online
        // user information window, modal; both throw what fails them.
        std::function<void(const QString&)> explainRuntimeError;
        std::function<void()> showOnlineUsers;
    };

    // Times a failing step is run before the click gives up on it.
    static constexpr int StepAttempts = 3;

    StatusPanelClick(const std::array<QLabel*, 3>& panels, QAction& user_scan, kit::ShellOpener& shell,
                     kit::Prompter& prompter, Targets targets);

    // Position 1 to 3.
    void StatusBar1_PanelClick(int position);

private:
    void openAddress(const QString& text);
    void quietly(const std::function<void()>& step);

    std::array<QLabel*, 3> panels_;
    QAction& user_scan_;
    kit::ShellOpener& shell_;
    kit::Prompter& prompter_;
    Targets targets_;
};

}
