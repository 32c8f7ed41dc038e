#pragma once

#include "core/mainwindow/ControlSets.h"
#include "core/mainwindow/MainWindowFrame.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/startup/InterfacePanelSteps.h"

namespace quilmar {

class InterfaceWindows;

// The configuration button of the interface panel: runs the interface
// selection again, then opens the settings window of the selected interface,
// or for "STD:OMITEC" the card maker's configurator program.
class ConfigurationButton {
public:
    ConfigurationButton(const MainWindowServices& services, MainWindowFrame& frame, const InterfacePanelControls& controls,
                        InterfacePanelSteps& steps, InterfaceWindows& windows);

    void Command8_Click();
    void Command8_MouseDown(int button, int shift, float x, float y);

private:
    QString selectedInterface() const;
    void startOmitecConfigurator();

    MainWindowServices services_;
    MainWindowFrame& frame_;
    const InterfacePanelControls& controls_;
    InterfacePanelSteps& steps_;
    InterfaceWindows& windows_;
};

}
