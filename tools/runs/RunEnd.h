#pragma once

#include "platform/process/ProcessStarter.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>

namespace kit {
class Clock;
}

namespace quilmar {

// When a flash tool's run has ended for the unit it works on, and the main
// window's word while a unit waits for processes the tool left behind.
//
// A unit is its tool's until every process of the run has ended: a launcher
// that returns at once while its child flashes keeps it until the child is
// done. One exception keeps a run from holding its unit for ever: once the
// job's own files say it is done and the tool's own process has ended, what
// the tool left behind (a licence or log service, a runtime's shared server)
// holds the unit for LeftoverTime at most. The starter follows the tool's own
// process itself, so no process killed between the kit and the tool ends a
// run whose tool still works.
//
// A run the starter can no longer see (Unseen: the process that followed it
// was killed or is stopped) may still have processes at work on the job's
// files: the unit is held as for leftovers, until the job's own files say
// it is done and then for LeftoverTime.
//
// While a tool's own process has ended and processes it started live on,
// notice names the program, and says why where the run can no longer be
// seen; an empty notice clears it.
class RunEnd {
public:
    static constexpr std::chrono::seconds LeftoverTime {15};

    RunEnd(kit::ProcessStarter& processes, kit::Clock& clock, std::function<void(const QString&)> notice,
           QString program);

    kit::RunState state(qint64 tool);

    // Asked once the job's own files say it is done: whether the unit may
    // take its next job.
    bool unitFree(qint64 tool);

    // The tool is no longer waited for (its job is collected, or the watch
    // is over); no argument: none is.
    void forget(qint64 tool);
    void forgetAll();

private:
    void follow(qint64 tool, kit::RunState state);
    void showNotice();

    kit::ProcessStarter& processes_;
    kit::Clock& clock_;
    std::function<void(const QString&)> notice_;
    QString program_;
    // The tools whose leftovers are waited for, with their runs' state.
    std::map<qint64, kit::RunState> waiting_;
    QString shownNotice_;
    // Since when a unit has waited for each tool's leftovers after its job was done.
    std::map<qint64, std::chrono::milliseconds> leftoversSince_;
};

}
