#include "core/helpers/ComPortFree.h"

namespace quilmar {

bool ComPortFree(kit::SerialPorts& ports, int port)
{
    // An exception of any type reads as a busy port.
    try {
        return ports.isFree(port);
    } catch (...) {
        return false;
    }
}

}
