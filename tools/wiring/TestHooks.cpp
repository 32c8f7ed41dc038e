#include "tools/wiring/TestHooks.h"

#include "core/mainwindow/Form1.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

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

// Makes the choices one after the other once the window shows; each runs to
// its end inside the poll, whose timer its waits let in again meanwhile.
void choose(Form1& form, const QStringList& choices, const QString& log)
{
    auto pending = std::make_shared<QStringList>(choices);
    auto choosing = std::make_shared<bool>(false);
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, pending, choosing, log] {
        if (*choosing || !form.isVisible())
            return;
        if (pending->isEmpty()) {
            poll->stop();
            return;
        }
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
    });
    poll->start(pollMs);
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

    const QString panelLog = qEnvironmentVariable("KIT_PANEL_LOG");
    if (!panelLog.isEmpty())
        logChanges(form, panelLog, [&form] { return panelState(form); });
    const QString choices = qEnvironmentVariable("KIT_CHOOSE");
    if (!choices.isEmpty())
        choose(form, choices.split(u';', Qt::SkipEmptyParts), panelLog);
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
