#pragma once

#include "platform/clock/Clock.h"
#include "platform/windows/WindowDirectory.h"

#include <array>
#include <functional>

namespace quilmar {

// Closes the windows of the suite's other programs so that none holds the
// diagnosis interface, and last the runtime's server, which ends the runtime's
// session: the next job opens the runtime afresh on the interface then named
// in the runtime INI.
class ToolWindowCloser {
public:
    // multiInstanceOn tells whether the tool set may run in several
    // instances (then its windows stay open).
    ToolWindowCloser(kit::WindowDirectory& windows, kit::Clock& clock, std::function<bool()> multiInstanceOn);

    void CloseToolWindows();

    // The handle found for each title, in its fixed slot; nothing reads them.
    const std::array<kit::WindowId, 21>& ToolWindows() const { return toolWindows_; }

    // Rounds of closing tool-set windows in one call: several of them close
    // one after the other, one that refuses cannot hold the program.
    static constexpr int kToolSetRounds = 5;

private:
    void closeOnce(const char* title, int slot);

    kit::WindowDirectory& windows_;
    kit::Clock& clock_;
    std::function<bool()> multiInstanceOn_;
    std::array<kit::WindowId, 21> toolWindows_ {};
};

}
