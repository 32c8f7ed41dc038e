/*
 * Closes the suite's tool windows by title through the window directory, keeping each handle found
 * in its fixed slot of toolWindows_. The tool set's windows are closed in rounds, unless several
 * instances may run. Each listed tool is then closed once, and after a two-second wait the
 * runtime's server.
 */
#include "core/windows/ToolWindowCloser.h"

#include "core/helpers/WaitSeconds.h"

#include <utility>

namespace quilmar {

namespace {

constexpr const char* kToolSet = "Rigbox_32";
constexpr const char* kRuntimeServer = "CORVANE Server";

struct Tool {
    const char* title;
    int slot;
};

// Closed once each, in this order, before the wait.
constexpr Tool kTools[] = {
    {"Yarrow Flasher   YRF", 2},
    {"BRAX - Loader", 3},
    {"HotSync Manager", 4},
    {"IFH-Service", 5},
    {"QXN-Expertentool - Kein Profil geladen", 10},
};

constexpr int kToolSetSlot = 0;
constexpr int kRuntimeServerSlot = 8;

}

ToolWindowCloser::ToolWindowCloser(kit::WindowDirectory& windows, kit::Clock& clock,
                                   std::function<bool()> multiInstanceOn)
    : windows_(windows)
    , clock_(clock)
    , multiInstanceOn_(std::move(multiInstanceOn))
{
}

void ToolWindowCloser::CloseToolWindows()
{
    toolWindows_[kToolSetSlot] = windows_.findWindow(kToolSet);
    // A zero handle means no window of that title was found. When several instances are allowed,
    // the tool set is left running.
    if (toolWindows_[kToolSetSlot] != 0 && !multiInstanceOn_()) {
        // Each round closes the tool-set window found; the round after the
        // last one has gone finds none and ends the loop.
        for (int round = 0; round < kToolSetRounds && toolWindows_[kToolSetSlot] != 0; ++round) {
            toolWindows_[kToolSetSlot] = windows_.findWindow(kToolSet);
            if (toolWindows_[kToolSetSlot] != 0)
                windows_.closeWindow(toolWindows_[kToolSetSlot]);
        }
    }
    for (const Tool& tool : kTools)
        closeOnce(tool.title, tool.slot);
    // The wait falls after the other tools are closed and before the runtime's server is.
    WaitSeconds(clock_, 2);
    closeOnce(kRuntimeServer, kRuntimeServerSlot);
}

void ToolWindowCloser::closeOnce(const char* title, int slot)
{
    // The handle is stored even when it is zero, so each slot holds the result of its last lookup.
    toolWindows_[slot] = windows_.findWindow(title);
    if (toolWindows_[slot] != 0)
        windows_.closeWindow(toolWindows_[slot]);
}

}
