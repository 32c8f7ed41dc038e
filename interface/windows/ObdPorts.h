#pragma once

#include <QStringList>

#include <functional>

namespace kit {
class SerialPorts;
struct AppError;
}

namespace quilmar {

// The serial ports COM1 to COM16 that the OBD settings offer, as "Com<n>":
// those free at this moment whose DSR and CTS lines are not both asserted.
// Each port is opened only for the look at its lines and closed again; a port
// that fails is reported and skipped.
QStringList probeObdPorts(kit::SerialPorts& ports, const std::function<void(const kit::AppError&)>& report);

}
