#pragma once

#include <QString>

#include <functional>

namespace quilmar {

// How the statements of a start-up step run, also where another subsystem
// fills its controls for the start-up: a failing statement is reported and
// the next one runs; a statement or a report that returns to find the main
// window unloaded stops the whole start-up there.
class StartUpStatements {
public:
    virtual ~StartUpStatements() = default;

    // Whether the statement ran without failing.
    virtual bool run(const std::function<void()>& statement) = 0;
    // The path, then that it cannot be opened (critical, OK only).
    virtual void reportMissing(const QString& path) = 0;
};

}
