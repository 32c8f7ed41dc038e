#include "tools/wiring/TestHooks.h"

#include "core/mainwindow/Form1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr int pollMs = 100;

void appendLine(const QString& log, const QString& text)
{
    QFile file(log);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(text.toUtf8() + '\n');
}

// Looks at the value every poll, also inside waits and boxes, and writes it
// to the log whenever it changed to a non-empty text.
void logChanges(Form1& form, const QString& log, std::function<QString()> value)
{
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [log, value = std::move(value), last = QString()]() mutable {
        const QString text = value();
        if (text == last)
            return;
        last = text;
        if (!text.isEmpty())
            appendLine(log, text);
    });
    poll->start(pollMs);
}

// The open modal window as one line: its title, and a box's text.
QString modalWindow()
{
    const QWidget* window = QApplication::activeModalWidget();
    if (!window)
        return QString();
    QString line = window->windowTitle();
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        line += u": "_s + box->text().replace(u'\n', u' ');
    return line;
}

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

    const QString statusLog = qEnvironmentVariable("KIT_STATUS_LOG");
    if (!statusLog.isEmpty())
        logChanges(form, statusLog, [&form] { return form.panel(3).text(); });

    const QString modalLog = qEnvironmentVariable("KIT_MODAL_LOG");
    if (!modalLog.isEmpty())
        logChanges(form, modalLog, modalWindow);
}

void reportStartUpReturned()
{
    const QString readyFile = qEnvironmentVariable("KIT_READY_FILE");
    if (readyFile.isEmpty())
        return;
    QFile file(readyFile);
    file.open(QIODevice::WriteOnly);
}

}
