#pragma once

#include <QStringList>

namespace quilmar {

// The Windows user names, in upper case, that see the developer functions:
// [Quilmar] DeveloperUsers of the machine configuration, names separated by
// commas, chosen at installation.
QStringList developerUsers();

}
