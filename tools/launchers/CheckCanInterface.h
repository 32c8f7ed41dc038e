#pragma once

#include <QString>

namespace quilmar {

// Closes every file that the program holds open before a tool of the suite
// starts; it changes nothing else. The arguments (interface name, unit list
// index as text, tester address) are not used.
void CheckCanInterface(const QString& interfaceName, const QString& unit, const QString& testerAddress);

}
