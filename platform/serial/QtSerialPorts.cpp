/*
 * Opens COM ports by the device path the port table gives and turns Qt failures into the kit's
 * AppError numbers. Each call opens and closes its own QSerialPort, so no port stays held between
 * calls.
 */
#include "platform/serial/QtSerialPorts.h"

#include "platform/error/AppError.h"

#include <QSerialPort>

namespace kit {

namespace {

// Error numbers of the serial-port control the kit was written against.
constexpr int invalidPortNumber = 8002;
constexpr int portNotAvailable = 8010;
constexpr int couldNotSetState = 8015;

}

QtSerialPorts::QtSerialPorts(const PortTable& table) : table_(table) {}

bool QtSerialPorts::isFree(int comPort)
{
    // An empty path is an unmapped port or one marked absent.
    const auto device = table_.device(comPort);
    if (device.empty())
        return false;
    QSerialPort port(QString::fromStdString(device.string()));
    if (!port.open(QIODevice::ReadOnly))
        return false;
    port.close();
    return true;
}

ModemLines QtSerialPorts::modemLines(int comPort)
{
    const auto device = table_.device(comPort);
    if (device.empty())
        throw AppError {invalidPortNumber, QStringLiteral("COM%1: no device").arg(comPort)};
    QSerialPort port(QString::fromStdString(device.string()));
    if (!port.open(QIODevice::ReadOnly)) {
        // A missing device reports the same number as an unmapped port; other open failures, such
        // as a busy port, report portNotAvailable.
        const int number = port.error() == QSerialPort::DeviceNotFoundError ? invalidPortNumber : portNotAvailable;
        throw AppError {number, port.errorString()};
    }
    // Any one setting failing throws with Qt's error text; the port's destructor closes it on that
    // path.
    if (!port.setBaudRate(9600) || !port.setParity(QSerialPort::NoParity) || !port.setDataBits(QSerialPort::Data8)
        || !port.setStopBits(QSerialPort::OneStop))
        throw AppError {couldNotSetState, port.errorString()};
    // Read before closing, since the lines can only be queried while the port is open.
    const QSerialPort::PinoutSignals lines = port.pinoutSignals();
    port.close();
    return ModemLines {lines.testFlag(QSerialPort::DataSetReadySignal), lines.testFlag(QSerialPort::ClearToSendSignal)};
}

}
