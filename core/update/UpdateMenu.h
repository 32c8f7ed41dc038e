#pragma once

#include "common/errors/StepRunner.h"

class QAction;

namespace quilmar {

class CoreWindows;
class QuilmarSettings;
class Shutdown;

// The menu "Online": the reminder switched on and off, and an update at once.
class UpdateMenu {
public:
    UpdateMenu(QuilmarSettings& settings, kit::Prompter& prompter, QAction& cmd_check_online_update, Shutdown& shutdown,
               CoreWindows& windows);

    // "&Update prüfen": flips the check mark and keeps it in online_update.
    void cmd_check_online_update_Click();

    // "Online &Update": shuts the program down and starts the updater, but
    // only once the main window is really gone; a No to the batch question
    // leaves the program running without an update.
    void cmdUPDATE_Click();

private:
    QuilmarSettings& settings_;
    QAction& cmd_check_online_update_;
    Shutdown& shutdown_;
    CoreWindows& windows_;
    kit::StepRunner steps_;
};

}
