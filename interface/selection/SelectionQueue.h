#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace quilmar {

// Interface and mode choices run one at a time. A choice made while another
// still runs (its waits and boxes let events in) runs after that one has
// ended, never inside it, so the panel is never left half one interface and
// half another. A choice already waiting is not queued twice: the later one
// takes its place.
class SelectionQueue {
public:
    void run(const QString& name, const std::function<void()>& selection);
    // Runs a procedure that lets events in (the identification) now, with
    // choices made meanwhile waiting until it has ended.
    void hold(const std::function<void()>& procedure);
    bool running() const { return running_; }

private:
    bool running_ = false;
    std::vector<std::pair<QString, std::function<void()>>> waiting_;
};

}
