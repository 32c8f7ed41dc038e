#include "tools/wiring/TestHooks.h"

#include "core/mainwindow/Form1.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

namespace quilmar {

namespace {

constexpr int pollMs = 100;

}

void applyTestHooks(Form1& form)
{
    bool valid = false;
    const int interval = qEnvironmentVariableIntValue("KIT_USER_COUNT_MS", &valid);
    if (valid && interval > 0)
        form.Timer2.setInterval(interval);

    const QString menu = qEnvironmentVariable("KIT_MENU_AFTER_START");
    if (!menu.isEmpty()) {
        auto* wait = new QTimer(&form);
        QObject::connect(wait, &QTimer::timeout, &form, [&form, wait, menu] {
            if (!form.isVisible())
                return;
            wait->stop();
            form.menuHandlers().run(menu, 0);
        });
        wait->start(pollMs);
    }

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
    poll->start(pollMs);
}

}
