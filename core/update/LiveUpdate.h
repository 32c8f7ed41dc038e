#pragma once

#include "common/errors/StepRunner.h"
#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kit {
class IniAccess;
}

namespace quilmar {

class ProgramEnd;
struct ProgramState;

// The outside updater Pendrel.exe in the program folder records the day of
// its last check in update.ris [Setup] LastChecked. The reminder asks at
// start-up once that day lies more than quilmar.dat [LiveUpdate] DTC days
// back, and starts the updater when the user agrees.
class LiveUpdate {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        kit::ProcessStarter& processes;
        QString programFolder; // Windows form
        std::function<QDate()> today;
        // A shutdown that ran while the question was open leaves nothing to
        // update for.
        const ProgramEnd& programEnd;
    };

    explicit LiveUpdate(const Services& services);

    // True only when the user agreed and the updater started; a failure is
    // reported and gives false.
    bool check_online_update();

    // Starts the updater without arguments and without waiting; true when it
    // started, else the failure is reported.
    bool fktUPDATE();

private:
    // Days since the updater's last check; 0 without update.ris.
    int daysSinceLastCheck();
    bool askAndUpdate();

    Services services_;
    kit::StepRunner steps_;
};

}
