/*
 * Opens the remote host's activate or deactivate page in an HTML dialog over the main window,
 * built from the host box's current text, when the menu item is checked.
 */
#include "interface/layout/ConnectionManager.h"

#include "common/helpers/ShowHtmlDialog.h"
#include "core/windowframe/MainWindowFrame.h"

#include <QAction>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

ConnectionManager::ConnectionManager(const Services& services, QComboBox& Combo2, QAction& VM_Control_check)
    : services_(services)
    , host_(Combo2)
    , vmControl_(VM_Control_check)
    , steps_(services.prompter, services.trace)
{
}

void ConnectionManager::Command12_Click()
{
    showPage(u"/vmdeactivate"_s);
}

void ConnectionManager::Command13_Click()
{
    showPage(u"/vmactivate"_s);
}

void ConnectionManager::showPage(const QString& path)
{
    // With the menu item unchecked, both buttons do nothing, even while they are enabled.
    if (!vmControl_.isChecked())
        return;
    // The dialog is shown as one step of the step runner, which was given the prompter and the
    // trace writer.
    steps_.run(kit::descriptionForm(), [&] {
        kit::ShowHtmlDialog(services_.htmlDialog, &services_.frame.window(), kit::HostPageUrl(host_.currentText(), path),
                            500, 350);
    });
}

}
