#pragma once

#include "core/startup/InterfacePanelSteps.h"
#include "core/windowframe/MainWindowFrame.h"
#include "interface/choice/InterfaceChoice.h"

namespace kit {
class PathMapper;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ChosenInterface;
class InterfaceWindows;
class ToolFolderTable;

// The configuration button of the interface panel: runs the interface
// selection again, then opens the settings window of the selected interface,
// or for "STD:OMITEC" the card maker's configurator program.
class ConfigurationButton {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        ToolFolderTable& tools;
        kit::ProcessStarter& processes;
        const ChosenInterface& chosen;
    };

    ConfigurationButton(const Services& services, MainWindowFrame& frame, InterfacePanelSteps& steps,
                        InterfaceWindows& windows);

    void Command8_Click();
    void Command8_MouseDown(int button, int shift, float x, float y);

private:
    // Runs the selection when the interface is the one asked for, and says
    // whether it still is afterwards.
    bool stillSelected(bool (InterfaceChoice::*selected)() const);
    void startOmitecConfigurator();

    Services services_;
    MainWindowFrame& frame_;
    InterfacePanelSteps& steps_;
    InterfaceWindows& windows_;
};

}
