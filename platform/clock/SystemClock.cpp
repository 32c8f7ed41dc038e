#include "platform/clock/SystemClock.h"

#include "platform/command/RunningCommand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <thread>

namespace kit {

using std::chrono::milliseconds;

milliseconds SystemClock::timeOfDay() const
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    const auto fraction = std::chrono::duration_cast<milliseconds>(now.time_since_epoch()) % std::chrono::seconds(1);
    return std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) + fraction;
}

milliseconds SystemClock::monotonic() const
{
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::runEventsUntil(milliseconds deadline)
{
    const milliseconds remaining = deadline - monotonic();
    if (remaining <= milliseconds::zero())
        return;
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(remaining);
        return;
    }
    RunningCommand running;
    // Waiting for events sleeps until one arrives; the timer is the last one.
    // A nested QEventLoop would return at once, again and again, once the
    // program has been asked to quit; processEvents keeps sleeping.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(remaining);
    while (timer.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}
