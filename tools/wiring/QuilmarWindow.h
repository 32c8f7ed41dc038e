#pragma once

#include "core/frame/StatusNotices.h"
#include "core/mainwindow/Form1.h"
#include "core/mainwindow/MainWindowCore.h"
#include "interface/InterfacePanel.h"
#include "tools/Tools.h"

namespace quilmar {

// The main window with its three subsystems, built in the order they stand
// on each other: the controls, the interface panel, the launch side, then
// the core that runs the start-up and the shutdown over all of them. The
// status bar's notices serve the launch side and the desktop hand-offs.
struct QuilmarWindow {
    QuilmarWindow(const MainWindowServices& services, CoreWindows& windows);

    Form1 form;
    StatusNotices notices;
    InterfacePanel panel;
    Tools tools;
    MainWindowCore core;
};

}
