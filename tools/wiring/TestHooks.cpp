#include "tools/wiring/TestHooks.h"

#include "core/mainwindow/Form1.h"
#include "interface/windows/frm_Vector_CAN.h"
#include "tools/Tools.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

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

// Clicks the buttons named by the lines added to the file since the last poll.
void pressNamedButtons(Form1& form, const QString& file)
{
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, file, done = qsizetype(0)]() mutable {
        QFile names(file);
        if (!names.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        const QStringList lines = QString::fromUtf8(names.readAll()).split(u'\n', Qt::SkipEmptyParts);
        while (done < lines.size()) {
            const QString name = lines[done++].trimmed();
            const std::pair<QString, QPushButton*> buttons[] = {
                {u"Command1"_s, form.Command1}, {u"Command3"_s, form.Command3},   {u"Command4"_s, form.Command4},
                {u"Command5"_s, form.Command5}, {u"Command7"_s, form.Command7},   {u"Command10"_s, form.Command10},
                {u"Command14"_s, form.Command14}};
            for (const auto& [buttonName, button] : buttons) {
                if (buttonName == name)
                    button->click();
            }
        }
    });
    poll->start(pollMs);
}

QString entries(const QComboBox& list)
{
    QStringList texts;
    for (int index = 0; index < list.count(); ++index)
        texts += list.itemText(index);
    return texts.join(u',');
}

// While the CAN settings window is open: logs its unit and channel lists,
// makes the choices ("Combo2=_", "Combo4=HIGHSPEED(250kb)") in turn as the
// user would, then closes it with its save button.
void chooseInCanWindow(Form1& form, const QStringList& choices, const QString& log)
{
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [poll, choices, log] {
        auto* window = qobject_cast<frm_Vector_CAN*>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll->stop();
        appendLine(log, u"Combo2: "_s + entries(*window->Combo2));
        appendLine(log, u"Combo1: "_s + entries(*window->Combo1));
        const std::pair<QString, QComboBox*> lists[] = {
            {u"Combo2"_s, window->Combo2}, {u"Combo1"_s, window->Combo1}, {u"Combo4"_s, window->Combo4},
            {u"Tester_ID"_s, window->Tester_ID}};
        for (const QString& choice : choices) {
            for (const auto& [name, list] : lists) {
                const int index = list->findText(choice.section(u'=', 1));
                if (name != choice.section(u'=', 0, 0) || index < 0)
                    continue;
                list->setCurrentIndex(index);
                emit list->activated(index);
                appendLine(log, u"done "_s + choice);
            }
        }
        window->Command1->click();
    });
    poll->start(pollMs);
}

// Once the window shows: selects the interface in the interface box and
// clicks the configuration button.
void configureAfterStart(Form1& form, const QString& interfaceName)
{
    auto* wait = new QTimer(&form);
    QObject::connect(wait, &QTimer::timeout, &form, [&form, wait, interfaceName] {
        if (!form.isVisible())
            return;
        wait->stop();
        form.Combo1->setCurrentText(interfaceName);
        form.Command8->click();
    });
    wait->start(pollMs);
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

    const QString pressFile = qEnvironmentVariable("KIT_PRESS_FILE");
    if (!pressFile.isEmpty())
        pressNamedButtons(form, pressFile);
    const QString configure = qEnvironmentVariable("KIT_CONFIGURE");
    if (!configure.isEmpty())
        configureAfterStart(form, configure);
    const QString canChoices = qEnvironmentVariable("KIT_CAN_CHOOSE");
    if (!canChoices.isEmpty())
        chooseInCanWindow(form, canChoices.split(u';', Qt::SkipEmptyParts), qEnvironmentVariable("KIT_WINDOW_LOG"));
}

void applyToolHooks(Form1& form, Tools& tools)
{
    const QString jobFile = qEnvironmentVariable("KIT_MULTIBATCH");
    if (jobFile.isEmpty())
        return;
    auto* wait = new QTimer(&form);
    QObject::connect(wait, &QTimer::timeout, &form, [&form, &tools, wait, jobFile] {
        if (!form.isVisible())
            return;
        wait->stop();
        const qsizetype slash = jobFile.lastIndexOf(u'\\');
        tools.Multibatch_Start(jobFile.left(slash), jobFile.mid(slash + 1));
    });
    wait->start(pollMs);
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
