#include "tools/wiring/TestHooks.h"

#include "core/mainwindow/Form1.h"
#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "interface/windows/frm_Vector_CAN.h"
#include "platform/widgets/FirstPaint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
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
        {u"Combo5"_s, form.Combo5}, {u"DD_Port"_s, form.DD_Port}, {u"APItrc_Value"_s, form.APItrc_Value},
    };
    for (const auto& [boxName, control] : boxes) {
        if (boxName == name)
            return control;
    }
    return nullptr;
}

QPushButton* button(Form1& form, const QString& name)
{
    const std::pair<QString, QPushButton*> buttons[] = {
        {u"Command1"_s, form.Command1},   {u"Command3"_s, form.Command3},   {u"Command4"_s, form.Command4},
        {u"Command5"_s, form.Command5},   {u"Command7"_s, form.Command7},   {u"Command8"_s, form.Command8},
        {u"Command10"_s, form.Command10}, {u"Command14"_s, form.Command14},
    };
    for (const auto& [buttonName, control] : buttons) {
        if (buttonName == name)
            return control;
    }
    return nullptr;
}

// The tool lamps' colour codes and the tool buttons that are enabled:
// "LED2=1,LED3=1,...|Command1,Command3,...".
QString toolState(Form1& form)
{
    const std::pair<QString, LedIndicator*> lamps[] = {
        {u"LED2"_s, form.LED2}, {u"LED3"_s, form.LED3}, {u"LED4"_s, form.LED4},
        {u"LED5"_s, form.LED5}, {u"LED6"_s, form.LED6}, {u"LED7"_s, form.LED7},
    };
    QStringList colours;
    for (const auto& [name, lamp] : lamps)
        colours += name + u'=' + QString::number(lamp->ledcolor());
    QStringList enabled;
    for (const QString& name : {u"Command1"_s, u"Command3"_s, u"Command4"_s, u"Command7"_s, u"Command10"_s, u"Command14"_s}) {
        if (button(form, name)->isEnabled())
            enabled += name;
    }
    return colours.join(u',') + u'|' + enabled.join(u',');
}

// One step as the user takes it; false when the window offers no such thing.
// "report" takes none: it logs the tool lamps and buttons.
bool takeStep(Form1& form, const QString& verb, const QString& what, const QString& log)
{
    if (verb == u"report") {
        appendLine(log, toolState(form));
        return true;
    }
    if (verb == u"press") {
        QPushButton* control = button(form, what);
        if (control)
            control->click();
        return control != nullptr;
    }
    if (verb == u"choose") {
        QComboBox* control = box(form, what.section(u'=', 0, 0));
        const int index = control ? control->findText(what.section(u'=', 1)) : -1;
        if (index < 0)
            return false;
        control->setCurrentIndex(index);
        emit control->activated(index);
        return true;
    }
    if (verb == u"slider") {
        form.Slider1->setValue(what.toInt());
        return true;
    }
    if (verb == u"file") {
        form.File1->selectFile(what);
        return true;
    }
    if (verb == u"menu") {
        const QString handler = what.section(u' ', 0, 0);
        if (!form.menuHandlers().has(handler))
            return false;
        form.menuHandlers().run(handler, what.section(u' ', 1).toInt());
        return true;
    }
    if (verb == u"panel") {
        emit form.panelClicked(what.toInt());
        return true;
    }
    if (verb == u"modal") {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return false;
        for (QAbstractButton* control : window->findChildren<QAbstractButton*>()) {
            if (QString(control->text()).remove(u'&') == what) {
                appendLine(log, u"in "_s + modalWindow());
                control->click();
                return true;
            }
        }
        return false;
    }
    if (verb == u"close") {
        form.close();
        return true;
    }
    return false;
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
        *choosing = true;
        const bool offered = takeStep(form, u"choose"_s, choice, log);
        *choosing = false;
        if (!log.isEmpty()) {
            appendLine(log, panelState(form));
            appendLine(log, (offered ? u"done "_s : u"not offered "_s) + choice);
        }
    });
    poll->start(pollMs);
}

// Takes the steps named by the lines added to the file ("press Command3",
// "choose Combo1=STD:OBD", "menu edit_ini_Click 1", "panel 2", "modal OK",
// "close"), each once and in turn, and logs "done <step>" (or "not offered
// <step>") when it has returned. A step waits for the one before to return,
// except "modal", which clicks a button of the modal window that the step
// before opened and waits in.
void takeSteps(Form1& form, const QString& file, const QString& log)
{
    struct Progress {
        qsizetype done = 0;
        int running = 0;
    };
    auto progress = std::make_shared<Progress>();
    const auto next = [&form, file, log, progress] {
        if (!form.isVisible())
            return;
        QFile steps(file);
        if (!steps.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        const QStringList lines = QString::fromUtf8(steps.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (progress->done >= lines.size())
            return;
        const QString step = lines[progress->done].trimmed();
        const QString verb = step.section(u' ', 0, 0);
        const bool modal = verb == u"modal";
        if (modal ? !QApplication::activeModalWidget() : progress->running > 0)
            return;
        ++progress->done;
        ++progress->running;
        const bool offered = takeStep(form, verb, step.section(u' ', 1), log);
        --progress->running;
        if (!log.isEmpty())
            appendLine(log, (offered ? u"done "_s : u"not offered "_s) + step);
    };
    // A timer is not let in again while its own step waits in a modal
    // window; the second one takes the step inside that window.
    for (int timer = 0; timer < 2; ++timer) {
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, &form, next);
        poll->start(pollMs);
    }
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

// Answers each message or input box once it has shown for a few polls, so
// that the modal log sees it first: a message box with its default button,
// an input box with its proposed text.
void answerBoxes(Form1& form)
{
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [seen = QPointer<QWidget>(), polls = 0]() mutable {
        QWidget* window = QApplication::activeModalWidget();
        if (window != seen) {
            seen = window;
            polls = 0;
            return;
        }
        if (!window || ++polls < 3)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->defaultButton())
            box->defaultButton()->click();
        else if (auto* input = qobject_cast<QInputDialog*>(window))
            input->accept();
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

    const QStringList menus = qEnvironmentVariable("KIT_MENU_AFTER_START").split(u';', Qt::SkipEmptyParts);
    if (!menus.isEmpty()) {
        auto* wait = new QTimer(&form);
        QObject::connect(wait, &QTimer::timeout, &form, [&form, wait, menus] {
            if (!form.isVisible())
                return;
            wait->stop();
            for (const QString& menu : menus)
                form.menuHandlers().run(menu.section(u':', 0, 0), menu.section(u':', 1).toInt());
        });
        wait->start(pollMs);
    }
    if (qEnvironmentVariableIsSet("KIT_ANSWER_BOXES"))
        answerBoxes(form);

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

    const QString stepsFile = qEnvironmentVariable("KIT_STEPS_FILE");
    if (!stepsFile.isEmpty())
        takeSteps(form, stepsFile, qEnvironmentVariable("KIT_STEPS_LOG"));
    const QString configure = qEnvironmentVariable("KIT_CONFIGURE");
    if (!configure.isEmpty())
        configureAfterStart(form, configure);
    const QString canChoices = qEnvironmentVariable("KIT_CAN_CHOOSE");
    if (!canChoices.isEmpty())
        chooseInCanWindow(form, canChoices.split(u';', Qt::SkipEmptyParts), qEnvironmentVariable("KIT_WINDOW_LOG"));
}

void reportStartUpReturned(QWidget& window)
{
    const QString readyFile = qEnvironmentVariable("KIT_READY_FILE");
    if (readyFile.isEmpty())
        return;
    kit::afterFirstPaint(window, [readyFile] {
        QFile file(readyFile);
        file.open(QIODevice::WriteOnly);
    });
}

}
