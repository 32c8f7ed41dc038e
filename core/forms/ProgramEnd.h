#pragma once

#include <QObject>

#include <functional>

namespace quilmar {

// Ends the program once the main window is unloaded, but only when no command
// runs any more: a request made inside a wait, a box or a modal window waits
// until control is back in the main event loop, so no waiting command is cut
// off.
class ProgramEnd : public QObject {
public:
    // How the program ends; by default the main event loop is left.
    explicit ProgramEnd(std::function<void()> end = {});

    void request();
    bool requested() const { return requested_; }

private:
    std::function<void()> end_;
    bool requested_ = false;
};

}
