#pragma once

#include "platform/serial/SerialPorts.h"

namespace quilmar {

// Whether the serial port can be opened for reading at this moment (it is
// closed again at once). No failure leaves the routine.
bool ComPortFree(kit::SerialPorts& ports, int port);

}
