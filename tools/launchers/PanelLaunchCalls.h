#pragma once

#include "core/mainwindow/MainWindowServices.h"
#include "tools/launchers/LaunchCalls.h"

namespace quilmar {

class InterfacePanel;

// The launch calls of the running program: the interface panel's commands
// through its front, the services' closing of the suite's programs and wait.
class PanelLaunchCalls : public LaunchCalls {
public:
    PanelLaunchCalls(InterfacePanel& panel, const MainWindowServices& services);

    void Command12_Click() override;
    void FixComPort() override;
    void API_IFH_del_Click() override;
    void CloseToolWindows() override;
    void WaitSeconds(int seconds) override;
    void CheckCanInterface(const QString& interfaceName, const QString& unit, const QString& testerAddress) override;

private:
    InterfacePanel& panel_;
    MainWindowServices services_;
};

}
