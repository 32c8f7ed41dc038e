#pragma once

#include <QString>

namespace quilmar {

// What a launch runs outside the launchers: the interface panel's commands,
// closing the suite's programs, the waits and the CAN check.
class LaunchCalls {
public:
    virtual ~LaunchCalls() = default;

    // Opens the remote host's page "/vmdeactivate" while the connection
    // manager is switched on; returns when the page is closed.
    virtual void Command12_Click() = 0;
    // Writes the panel's interface and remote host into the runtime INI.
    virtual void FixComPort() = 0;
    // Offers to delete the runtime's trace files.
    virtual void API_IFH_del_Click() = 0;

    virtual void CloseToolWindows() = 0;
    virtual void WaitSeconds(int seconds) = 0;
    virtual void CheckCanInterface(const QString& interfaceName, const QString& unit, const QString& testerAddress) = 0;
};

}
