/*
 * Handles the Online menu, each item inside a reported step. One item flips the reminder check
 * mark and stores it in online_update; the other closes the program and then starts the updater.
 */
#include "core/update/UpdateMenu.h"

#include "core/shutdown/Shutdown.h"
#include "core/state/Settings.h"
#include "core/windows/CoreWindows.h"

#include <QAction>

namespace quilmar {

UpdateMenu::UpdateMenu(QuilmarSettings& settings, kit::Prompter& prompter, QAction& cmd_check_online_update,
                       Shutdown& shutdown, CoreWindows& windows)
    : settings_(settings)
    , cmd_check_online_update_(cmd_check_online_update)
    , shutdown_(shutdown)
    , windows_(windows)
    , steps_(prompter)
{
}

void UpdateMenu::cmd_check_online_update_Click()
{
    steps_.run(kit::descriptionForm(), [&] {
        cmd_check_online_update_.setChecked(!cmd_check_online_update_.isChecked());
        settings_.writeBoolean(setting::OnlineUpdateMenu, cmd_check_online_update_.isChecked());
    });
}

void UpdateMenu::cmdUPDATE_Click()
{
    steps_.run(kit::descriptionForm(), [&] {
        // When closeProgram gives false, the program keeps running and no update starts.
        if (shutdown_.closeProgram())
            windows_.fktUPDATE();
    });
}

}
