#include "platform/reach/PingProgramProbe.h"

#include "platform/command/RunningCommand.h"
#include "platform/error/AppError.h"
#include "platform/process/ProcessStarter.h"
#include "platform/reach/HostName.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <optional>

namespace kit {

PingProgramProbe::PingProgramProbe(ProcessStarter& processes, QString program, std::chrono::milliseconds timeout)
    : processes_(processes), program_(std::move(program)), timeout_(timeout)
{
}

bool PingProgramProbe::reachable(const QString& host)
{
    if (!isValidHostName(host) || program_.isEmpty())
        return false;
    // ping waits whole seconds; -w ends it after that time even when the
    // name takes long to resolve, and it gets one second more for starting.
    const QString seconds = QString::number(std::max<long long>(1, (timeout_.count() + 999) / 1000));
    qint64 run = 0;
    try {
        run = processes_.start({program_, {"-n", "-q", "-c", "1", "-W", seconds, "-w", seconds, "--", host}, QString(),
                                WindowStyle::Hidden});
    } catch (const AppError&) {
        return false;
    }
    // The answer may come after the probe has stopped waiting for it.
    const auto exitCode = std::make_shared<std::optional<int>>();
    processes_.whenProgramEnds(run, [exitCode](int code) { *exitCode = code; });
    if (!exitCode->has_value()) {
        const RunningCommand running;
        QTimer bound;
        bound.setSingleShot(true);
        bound.start(std::chrono::seconds(seconds.toInt() + 1));
        while (!exitCode->has_value() && bound.isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return exitCode->value_or(-1) == 0;
}

}
