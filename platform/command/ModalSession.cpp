/*
 * Keeps one module-wide current session and an ended flag. end() sets the flag and rejects every
 * visible modal top-level dialog. exec() checks both before showing a dialog.
 */
#include "platform/command/ModalSession.h"

#include "platform/command/RunningCommand.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <vector>

namespace kit {

namespace {

ModalSession* current = nullptr;
bool sessionEnded = false;

}

ModalSession::ModalSession()
{
    // A newer session replaces the current one, and the older one's destructor then leaves the
    // state alone.
    current = this;
    // A new session starts unended, even when an earlier one had ended.
    sessionEnded = false;
}

ModalSession::~ModalSession()
{
    if (current == this) {
        current = nullptr;
        sessionEnded = false;
    }
}

void ModalSession::end()
{
    sessionEnded = true;
    // Every modal dialog of the program, also those a loaded module shows.
    std::vector<QPointer<QDialog>> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog->isModal())
            open.emplace_back(dialog);
    }
    // The guarded pointers turn null for dialogs destroyed while others are closed, and those are
    // skipped.
    for (const QPointer<QDialog>& dialog : open) {
        if (dialog)
            dialog->done(QDialog::Rejected);
    }
}

bool ModalSession::ended()
{
    // Without a session, nothing counts as ended.
    return current && sessionEnded;
}

int ModalSession::exec(QDialog& dialog)
{
    if (ended())
        return QDialog::Rejected;
    RunningCommand running;
    return dialog.exec();
}

}
