#include "tools/wiring/TestHooks.h"

#include "core/mainwindow/Form1.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr int logPollMs = 100;

void appendLine(const QString& file, const QString& line)
{
    QFile log(file);
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write(line.toUtf8() + '\n');
}

// Runs the action every poll, from the program's event loop, while it returns true.
void poll(Form1& form, std::function<bool()> action)
{
    auto* timer = new QTimer(&form);
    QObject::connect(timer, &QTimer::timeout, &form, [timer, action = std::move(action)] {
        if (!action())
            timer->stop();
    });
    timer->start(logPollMs);
}

QString panelState(const Form1& form)
{
    QStringList units;
    for (int index = 0; index < form.Combo3->count(); ++index)
        units += form.Combo3->itemText(index);
    return u"Combo1="_s + form.Combo1->currentText() + u"|Combo3="_s + units.join(u',') + u"|Combo2="_s +
           form.Combo2->currentText() + u"|Combo5="_s + form.Combo5->currentText() + u"|DD_Port="_s +
           form.DD_Port->currentText() + u"|Frame2="_s + form.Frame2->title() + u"|Version="_s +
           form.Label_Interface_Version->text();
}

QComboBox* box(Form1& form, const QString& name)
{
    const std::pair<QString, QComboBox*> boxes[] = {
        {u"Combo1"_s, form.Combo1}, {u"Combo2"_s, form.Combo2}, {u"Combo3"_s, form.Combo3},
        {u"Combo5"_s, form.Combo5}, {u"DD_Port"_s, form.DD_Port},
    };
    for (const auto& [boxName, control] : boxes) {
        if (boxName == name)
            return control;
    }
    return nullptr;
}

void logPanel(Form1& form, const QString& log)
{
    poll(form, [&form, log, last = QString()]() mutable {
        const QString state = panelState(form);
        if (state != last)
            appendLine(log, state);
        last = state;
        return true;
    });
}

void choose(Form1& form, const QStringList& choices, const QString& log)
{
    auto pending = std::make_shared<QStringList>(choices);
    auto choosing = std::make_shared<bool>(false);
    poll(form, [&form, pending, choosing, log] {
        // A choice runs to its end inside this call; its waits let the timer in.
        if (*choosing || !form.isVisible())
            return true;
        if (pending->isEmpty())
            return false;
        const QString choice = pending->takeFirst();
        QComboBox* control = box(form, choice.section(u'=', 0, 0));
        const int index = control ? control->findText(choice.section(u'=', 1)) : -1;
        if (index >= 0) {
            *choosing = true;
            control->setCurrentIndex(index);
            emit control->activated(index);
            *choosing = false;
        }
        if (!log.isEmpty()) {
            appendLine(log, panelState(form));
            appendLine(log, (index >= 0 ? u"done "_s : u"not offered "_s) + choice);
        }
        return true;
    });
}

}

void applyTestHooks(Form1& form)
{
    bool valid = false;
    const int interval = qEnvironmentVariableIntValue("KIT_USER_COUNT_MS", &valid);
    if (valid && interval > 0)
        form.Timer2.setInterval(interval);

    const QString statusLog = qEnvironmentVariable("KIT_STATUS_LOG");
    if (!statusLog.isEmpty()) {
        poll(form, [&form, statusLog, last = QString()]() mutable {
            const QString text = form.panel(3).text();
            if (text != last)
                appendLine(statusLog, text);
            last = text;
            return true;
        });
    }

    const QString panelLog = qEnvironmentVariable("KIT_PANEL_LOG");
    if (!panelLog.isEmpty())
        logPanel(form, panelLog);
    const QString choices = qEnvironmentVariable("KIT_CHOOSE");
    if (!choices.isEmpty())
        choose(form, choices.split(u';', Qt::SkipEmptyParts), panelLog);
}

}
