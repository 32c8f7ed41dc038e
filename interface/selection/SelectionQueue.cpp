/*
 * Runs one selection at a time. The first call runs at once, then works through the choices queued
 * meanwhile in the order they arrived. A later choice with a waiting name replaces that entry's
 * procedure and keeps its place.
 */
#include "interface/selection/SelectionQueue.h"

#include "core/forms/FlagScope.h"

#include <algorithm>

namespace quilmar {

void SelectionQueue::run(const QString& name, const std::function<void()>& selection)
{
    if (running_) {
        const auto queued = std::find_if(waiting_.begin(), waiting_.end(),
                                         [&name](const auto& waiting) { return waiting.first == name; });
        if (queued == waiting_.end())
            waiting_.emplace_back(name, selection);
        else
            queued->second = selection;
        return;
    }
    FlagScope running(running_);
    selection();
    while (!waiting_.empty()) {
        // The procedure is copied before the erase, because running it may queue further choices
        // and move the vector's elements.
        const std::function<void()> next = waiting_.front().second;
        waiting_.erase(waiting_.begin());
        next();
    }
}

void SelectionQueue::hold(const std::function<void()>& procedure)
{
    // Inside a running choice the procedure runs at once, because queueing it behind the choice
    // that called it would defer it.
    if (running_)
        procedure();
    else
        run(QString(), procedure);
}

}
