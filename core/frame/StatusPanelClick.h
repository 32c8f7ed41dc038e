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
// browser and in telnet, panel 3 shows who else runs Quilmar. A step that
// fails shows its description once and ends the click (the shell's answers
// are not checked).
class StatusPanelClick {
public:
    struct Targets {
        // The runtime error explanation for an error code.
        std::function<void(const QString&)> explainRuntimeError;
        // The online user information window, modal.
        std::function<void()> showOnlineUsers;
    };

    StatusPanelClick(const std::array<QLabel*, 3>& panels, QAction& user_scan, kit::ShellOpener& shell,
                     kit::Prompter& prompter, Targets targets);

    // Position 1 to 3.
    void StatusBar1_PanelClick(int position);

private:
    void openAddress(const QString& text);
    void guarded(const std::function<void()>& step);

    std::array<QLabel*, 3> panels_;
    QAction& user_scan_;
    kit::ShellOpener& shell_;
    kit::Prompter& prompter_;
    Targets targets_;
};

}
