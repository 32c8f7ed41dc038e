/*
 * Implements LaunchCalls by forwarding: panel commands go to the InterfacePanel, closing and
 * waiting to the copied MainWindowServices, and the CAN check to the free function.
 */
#include "tools/launchers/PanelLaunchCalls.h"

#include "core/helpers/WaitSeconds.h"
#include "interface/InterfacePanel.h"
#include "tools/launchers/CheckCanInterface.h"

namespace quilmar {

PanelLaunchCalls::PanelLaunchCalls(InterfacePanel& panel, const MainWindowServices& services)
    : panel_(panel)
    , services_(services)
{
}

void PanelLaunchCalls::Command12_Click()
{
    panel_.Command12_Click();
}

void PanelLaunchCalls::FixComPort()
{
    panel_.FixComPort();
}

void PanelLaunchCalls::API_IFH_del_Click()
{
    panel_.API_IFH_del_Click();
}

void PanelLaunchCalls::CloseToolWindows()
{
    services_.closeToolWindows();
}

void PanelLaunchCalls::WaitSeconds(int seconds)
{
    // The quilmar:: qualification is needed because inside this class the unqualified name would
    // find this member and call it again; CheckCanInterface below does the same.
    quilmar::WaitSeconds(services_.clock, seconds);
}

void PanelLaunchCalls::CheckCanInterface(const QString& interfaceName, const QString& unit, const QString& testerAddress)
{
    quilmar::CheckCanInterface(interfaceName, unit, testerAddress);
}

}
