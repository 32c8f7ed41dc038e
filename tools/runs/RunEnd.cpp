/*
 * Tracks which tool processes still hold up a run and keeps one notice text in step with them.
 * state and unitFree read the process state and record it through follow. waiting_ holds the runs
 * still in Leftovers or Unseen, and showNotice sends a text only when it changes.
 */
#include "tools/runs/RunEnd.h"

#include "platform/clock/Clock.h"

using namespace Qt::StringLiterals;

namespace quilmar {

RunEnd::RunEnd(kit::ProcessStarter& processes, kit::Clock& clock, std::function<void(const QString&)> notice,
               QString program)
    : processes_(processes)
    , clock_(clock)
    , notice_(std::move(notice))
    , program_(std::move(program))
{
}

kit::RunState RunEnd::state(qint64 tool)
{
    const kit::RunState now = processes_.runState(tool);
    follow(tool, now);
    return now;
}

bool RunEnd::unitFree(qint64 tool)
{
    const kit::RunState now = processes_.runState(tool);
    bool free = now == kit::RunState::Ended;
    if (now == kit::RunState::Leftovers || now == kit::RunState::Unseen) {
        // try_emplace keeps the time of the first Leftovers or Unseen sighting, so the wait is
        // measured from that moment across calls.
        const std::chrono::milliseconds since = leftoversSince_.try_emplace(tool, clock_.monotonic()).first->second;
        free = clock_.monotonic() - since >= LeftoverTime;
    }
    // Once the wait has passed, the run is recorded as ended and leaves waiting_.
    follow(tool, free ? kit::RunState::Ended : now);
    return free;
}

void RunEnd::follow(qint64 tool, kit::RunState state)
{
    if (state == kit::RunState::Leftovers || state == kit::RunState::Unseen)
        waiting_[tool] = state;
    else
        waiting_.erase(tool);
    showNotice();
}

void RunEnd::forget(qint64 tool)
{
    waiting_.erase(tool);
    leftoversSince_.erase(tool);
    showNotice();
}

void RunEnd::forgetAll()
{
    waiting_.clear();
    leftoversSince_.clear();
    showNotice();
}

void RunEnd::showNotice()
{
    // A run that can no longer be seen is the one to explain.
    QString text;
    // Unseen always overwrites the text, while Leftovers only fills an empty one, so one Unseen
    // run decides the text whatever the map order.
    for (const auto& [tool, state] : waiting_) {
        if (state == kit::RunState::Unseen)
            text = u"Warte auf "_s + program_ + u": kit-runwatch beendet oder angehalten"_s;
        else if (text.isEmpty())
            text = u"Warte auf Prozesse von "_s + program_;
    }
    // When the last waiting run leaves, the empty text differs from the shown one and is sent
    // once.
    if (text == shownNotice_ || !notice_)
        return;
    shownNotice_ = text;
    notice_(text);
}

}
