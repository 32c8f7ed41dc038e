#pragma once

#include <QString>

namespace kit {

// Who and where the program runs, as the kit reports it.
struct Identity {
    QString userName;
    QString computerName;
    QString systemFolder; // Windows form
};

// [System] UserName, ComputerName and SystemFolder of the machine
// configuration where they are set; otherwise the login name, the host name
// and "C:\WINDOWS\system32".
Identity machineIdentity();

}
