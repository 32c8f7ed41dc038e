#include "platform/reach/PingProgramProbe.h"

#include "platform/reach/HostName.h"

#include <QProcess>

namespace kit {

PingProgramProbe::PingProgramProbe(QString program, std::chrono::milliseconds timeout)
    : program_(std::move(program)), timeout_(timeout)
{
}

bool PingProgramProbe::reachable(const QString& host)
{
    if (!isValidHostName(host) || program_.isEmpty())
        return false;
    // ping waits whole seconds for the answer; the process gets one second
    // more for starting and name resolution before it is killed.
    const auto waitSeconds = std::max<long long>(1, (timeout_.count() + 999) / 1000);
    QProcess ping;
    ping.setStandardOutputFile(QProcess::nullDevice());
    ping.setStandardErrorFile(QProcess::nullDevice());
    ping.start(program_, {"-n", "-q", "-c", "1", "-W", QString::number(waitSeconds), "--", host});
    if (!ping.waitForStarted(static_cast<int>(timeout_.count())))
        return false;
    if (!ping.waitForFinished(static_cast<int>(waitSeconds * 1000 + 1000))) {
        ping.kill();
        ping.waitForFinished();
        return false;
    }
    return ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
}

}
