#pragma once

namespace kit {

// The modem status lines of a serial port.
struct ModemLines {
    bool dsr = false;
    bool cts = false;
};

// The serial ports, by COM port number.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;

    // True when the port opens for reading, which it does not while another
    // program holds it; it is closed again at once. A port without a device
    // is not free.
    virtual bool isFree(int comPort) = 0;

    // Opens the port for reading with 9600 baud, no parity, 8 data bits and
    // 1 stop bit, reads its DSR and CTS lines and closes it. Lines that the
    // device cannot report count as not asserted. Throws AppError when the
    // port cannot be opened or set up.
    virtual ModemLines modemLines(int comPort) = 0;
};

}
