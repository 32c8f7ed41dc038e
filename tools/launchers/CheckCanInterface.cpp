#include "tools/launchers/CheckCanInterface.h"

namespace quilmar {

void CheckCanInterface(const QString&, const QString&, const QString&)
{
    // Every file access of the program opens and closes its file within the
    // access (INI reads and writes, traces, copies), so no file is open here.
}

}
