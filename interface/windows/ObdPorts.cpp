/*
 * Builds the OBD window's port list by checking each numbered serial port in turn.
 */
#include "interface/windows/ObdPorts.h"

#include "core/helpers/ComPortFree.h"
#include "platform/error/AppError.h"
#include "platform/serial/SerialPorts.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr int lastPort = 16;

}

QStringList probeObdPorts(kit::SerialPorts& ports, const std::function<void(const kit::AppError&)>& report)
{
    QStringList offered;
    for (int port = 1; port <= lastPort; ++port) {
        if (!ComPortFree(ports, port))
            continue;
        try {
            const kit::ModemLines lines = ports.modemLines(port);
            // Offered when DSR or CTS is low; a port with both lines high is skipped.
            if (!lines.dsr || !lines.cts)
                offered += u"Com"_s + QString::number(port);
        } catch (const kit::AppError& failure) {
            // A failing port is reported and the loop goes on, so one failure does not empty the
            // list.
            report(failure);
        }
    }
    return offered;
}

}
