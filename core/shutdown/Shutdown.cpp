#include "core/shutdown/Shutdown.h"

#include "core/forms/FlagScope.h"
#include "core/helpers/WaitSeconds.h"
#include "core/mainwindow/Form1.h"
#include "core/mainwindow/MainWindowProcedures.h"
#include "core/mainwindow/MousePointer.h"
#include "core/register/UserRegister.h"
#include "core/state/ProgramState.h"
#include "platform/prompt/Prompter.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

ErrorForm shutdownForm()
{
    ErrorForm form;
    form.text = [](const kit::AppError& error) {
        return error.description + u"\r\nBenutzer konnte nicht richtig vom SYSTEM abgemeldet werden"_s;
    };
    form.title = u"Anwendung beendet ohne Abmeldung"_s;
    return form;
}

ErrorForm queryUnloadForm()
{
    ErrorForm form;
    form.text = [](const kit::AppError& error) { return error.description + u"Form1.Form_QueryUnload"_s; };
    return form;
}

}

Shutdown::Shutdown(const MainWindowServices& services, Form1& form)
    : services_(services)
    , form_(form)
    , steps_(services.prompter, services.trace)
{
}

bool Shutdown::Form_QueryUnload(UnloadMode mode)
{
    if (mode == UnloadMode::Program)
        return false;
    bool agreed = true;
    steps_.run(queryUnloadForm(), [&] { agreed = userAgreesToClose(); });
    if (!agreed)
        return true;
    steps_.run(queryUnloadForm(), [&] { ShutdownMainWindow(); });
    return false;
}

void Shutdown::Beenden_Click()
{
    if (inProgress_)
        return;
    steps_.run(descriptionForm(), [&] { closeProgram(); });
    setDefaultPointer();
}

bool Shutdown::closeProgram()
{
    if (form_.isUnloaded())
        return true;
    if (inProgress_ || !userAgreesToClose())
        return false;
    return ShutdownMainWindow();
}

bool Shutdown::userAgreesToClose()
{
    if (!services_.state.BatchRun)
        return true;
    FlagScope asking(inProgress_);
    const int answer = services_.prompter.message(
        u"Batch Job - läuft gerade ... Soll die Anwendung trotzdem beendetwerden?"_s,
        kit::BoxStyle::YesNo + kit::BoxStyle::Question, QString());
    if (answer != kit::BoxButton::Yes)
        return false;
    services_.state.BatchRunExit = true;
    return true;
}

bool Shutdown::ShutdownMainWindow()
{
    FlagScope running(inProgress_);
    const ErrorForm form = shutdownForm();
    steps_.run(form, [&] {
        form_.setEnabled(false);
        setHourglass();
    });
    steps_.run(form, [&] { services_.closeToolWindows(); });
    steps_.run(form, [&] { WaitSeconds(services_.clock, 1); });
    steps_.run(form, [&] { leaveUserRegister(); });
    steps_.run(form, [&] { services_.procedures.FixComPort(); });
    steps_.run(form, [&] {
        setDefaultPointer();
        form_.setEnabled(true);
    });
    steps_.run(form, [&] { services_.procedures.UnloadPathSettings(); });
    steps_.run(form, [&] { services_.procedures.UnloadObdSettings(); });
    steps_.run(form, [&] { form_.unload(); });
    return form_.isUnloaded();
}

void Shutdown::leaveUserRegister()
{
    services_.users.removeSection(services_.state.UserName);
}

}
