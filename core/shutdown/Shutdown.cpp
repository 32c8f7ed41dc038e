/*
 * Runs the program's single shutdown sequence and handles the main window's close request around
 * it. Every step goes through the StepRunner with an error form, so a failing step is reported and
 * the next one still runs. inProgress_ is held in a FlagScope while the batch question is open and
 * while ShutdownMainWindow runs, so Beenden_Click and closeProgram start no second shutdown from
 * events inside them. The last step unloads the window through unloadMainWindow, whose close
 * request with UnloadMode::Program returns at once without asking again.
 */
#include "core/shutdown/Shutdown.h"

#include "core/forms/FlagScope.h"
#include "core/helpers/WaitSeconds.h"
#include "core/pointer/MousePointer.h"
#include "core/register/UserRegister.h"
#include "core/state/ProgramState.h"
#include "platform/prompt/Prompter.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

kit::ErrorForm shutdownForm()
{
    kit::ErrorForm form;
    form.text = [](const kit::AppError& error) {
        // The error's description comes first, then the fixed line about the failed logout.
        return error.description + u"\r\nBenutzer konnte nicht richtig vom SYSTEM abgemeldet werden"_s;
    };
    form.title = u"Anwendung beendet ohne Abmeldung"_s;
    return form;
}

kit::ErrorForm queryUnloadForm()
{
    kit::ErrorForm form;
    form.text = [](const kit::AppError& error) { return error.description + u"Form1.Form_QueryUnload"_s; };
    return form;
}

}

Shutdown::Shutdown(const Services& services, MainWindowFrame& frame, InterfaceShutdown& panel, CoreWindows& windows,
                   const BatchRunning& batch)
    : services_(services)
    , frame_(frame)
    , panel_(panel)
    , windows_(windows)
    , batch_(batch)
    , steps_(services.prompter, services.trace)
{
}

bool Shutdown::Form_QueryUnload(UnloadMode mode)
{
    // Reached from unloadMainWindow inside a shutdown; asking or shutting down here again would
    // start the sequence anew.
    if (mode == UnloadMode::Program)
        return false;
    bool agreed = true;
    steps_.run(queryUnloadForm(), [&] { agreed = userAgreesToClose(); });
    // true cancels the close, so No to the batch question keeps the window open.
    if (!agreed)
        return true;
    // Returns false afterwards whether or not the shutdown unloaded the window.
    steps_.run(queryUnloadForm(), [&] { ShutdownMainWindow(); });
    return false;
}

void Shutdown::Beenden_Click()
{
    if (inProgress_)
        return;
    steps_.run(kit::descriptionForm(), [&] { closeProgram(); });
    // Resets the pointer even when the shutdown step that resets it failed.
    setDefaultPointer();
}

bool Shutdown::closeProgram()
{
    // An unloaded window counts as closed, so a second call succeeds without shutting down again.
    if (frame_.isUnloaded())
        return true;
    if (inProgress_ || !userAgreesToClose())
        return false;
    return ShutdownMainWindow();
}

bool Shutdown::userAgreesToClose()
{
    if (!batch_.batchRunGoing())
        return true;
    // Held only while the box is open; closeProgram and Beenden_Click refuse to start while it is.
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
    const kit::ErrorForm form = shutdownForm();
    steps_.run(form, [&] {
        // The window stays disabled with the hourglass while the other programs close, the wait
        // runs and the register and interface are handled.
        frame_.window().setEnabled(false);
        setHourglass();
    });
    steps_.run(form, [&] { services_.closeToolWindows(); });
    steps_.run(form, [&] { WaitSeconds(services_.clock, 1); });
    steps_.run(form, [&] { leaveUserRegister(); });
    steps_.run(form, [&] { panel_.FixComPort(); });
    steps_.run(form, [&] {
        setDefaultPointer();
        frame_.window().setEnabled(true);
    });
    steps_.run(form, [&] { windows_.UnloadPathSettings(); });
    steps_.run(form, [&] { panel_.UnloadObdSettings(); });
    steps_.run(form, [&] { unloadMainWindow(); });
    // Asked of the frame, because the step runner drops the result of unloadMainWindow.
    return frame_.isUnloaded();
}

bool Shutdown::unloadMainWindow()
{
    if (Form_QueryUnload(UnloadMode::Program))
        return false;
    frame_.unload();
    return true;
}

void Shutdown::leaveUserRegister()
{
    // Removes the section under the current user name from the shared register.
    services_.users.removeSection(services_.state.UserName);
}

}
