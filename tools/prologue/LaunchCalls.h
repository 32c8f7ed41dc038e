#pragma once

#include <QString>

#include <functional>

namespace quilmar {

// What a launch runs outside the launchers: the interface panel's handlers,
// closing the suite's programs, the waits and the CAN check. The tools' front
// binds each to the class that does it.
struct LaunchCalls {
    // Opens the remote host's page "/vmdeactivate" while the connection
    // manager is switched on; returns when the page is closed.
    std::function<void()> Command12_Click;
    // Writes the panel's interface and remote host into the runtime INI.
    std::function<void()> FixComPort;
    // Offers to delete the runtime's trace files.
    std::function<void()> API_IFH_del_Click;

    std::function<void()> CloseToolWindows;
    std::function<void(int seconds)> WaitSeconds;
    std::function<void(const QString& interfaceName, const QString& unit, const QString& testerAddress)>
        CheckCanInterface;
};

}
