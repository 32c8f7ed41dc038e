#include "tools/wiring/TestHooks.h"

#include "core/mainwindow/Form1.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

namespace quilmar {

namespace {

constexpr int logPollMs = 100;

}

void applyTestHooks(Form1& form)
{
    bool valid = false;
    const int interval = qEnvironmentVariableIntValue("KIT_USER_COUNT_MS", &valid);
    if (valid && interval > 0)
        form.Timer2.setInterval(interval);

    const QString log = qEnvironmentVariable("KIT_STATUS_LOG");
    if (log.isEmpty())
        return;
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, log, last = QString()]() mutable {
        const QString text = form.panel(3).text();
        if (text == last)
            return;
        last = text;
        QFile file(log);
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write(text.toUtf8() + '\n');
    });
    poll->start(logPollMs);
}

}
