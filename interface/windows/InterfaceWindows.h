#pragma once

#include "core/forms/WindowHolder.h"
#include "core/mainwindow/MainWindowFrame.h"
#include "core/mainwindow/MainWindowServices.h"
#include "interface/windows/frm_ENET.h"
#include "interface/windows/frm_OBD.h"
#include "interface/windows/frm_Vector_CAN.h"

#include <functional>

namespace quilmar {

// The settings windows of the CAN, OBD and network gateway interfaces: each
// set up when first touched, shown modally over the main window, unloaded
// when it closes or when the program shuts down.
class InterfaceWindows {
public:
    // Combo3_Click: the main window's unit selection, which the CAN window
    // runs when it closes with its save button.
    InterfaceWindows(const MainWindowServices& services, MainWindowFrame& frame, std::function<void()> Combo3_Click);

    void showCan();
    void showObd();
    void showEnet();

    // Touching the OBD window sets it up, which probes the serial ports.
    frm_OBD& obd();

    void unloadAll();

private:

    WindowHolder<frm_Vector_CAN> can_;
    WindowHolder<frm_OBD> obd_;
    WindowHolder<frm_ENET> enet_;
};

}
