#pragma once

#include <QString>

#include <functional>

namespace kit {
class Prompter;
class ProcessStarter;
}

namespace quilmar {

// Releases and renews the workstation's network address: Windows' "ipconfig
// /Release" and "ipconfig /Renew", minimized. The program that stands for
// ipconfig on this machine is named by the machine configuration; it gets
// "/Release" or "/Renew" as its one argument.
class DhcpCommands {
public:
    // ipconfig gives the program's name or path, read anew at every start.
    DhcpCommands(kit::ProcessStarter& processes, kit::Prompter& prompter, std::function<QString()> ipconfig);

    void DHCPLOGOFF_Click();
    void DHCPLOGON_Click();

private:
    void run(const QString& switchText);

    kit::ProcessStarter& processes_;
    kit::Prompter& prompter_;
    std::function<QString()> ipconfig_;
};

}
