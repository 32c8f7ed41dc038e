#pragma once

#include "core/controls/ControlSets.h"

#include <functional>
#include <vector>

namespace quilmar {

class ChosenInterface;
struct LaunchCalls;
class MainWindowFrame;
struct ProgramState;

// The steps a launcher runs before it starts a tool of the suite, so that the
// tool finds the runtime configured for the interface the panel shows. Each
// launcher has its own order (LaunchOrder below); one routine runs them.
enum class LaunchStep {
    RemotePage,       // Command12_Click when the interface begins with "REMOTE:"
    EmptyFileText,    // FileText := ""
    Hourglass,
    CloseToolWindows,
    WaitOneSecond,
    FixComPort,
    CheckUnitIndex,   // CheckCanInterface with the unit's list index as text
    CheckUnitZero,    // CheckCanInterface with the unit "0"
    DefaultPointer,
    WaitTwoSeconds,
    Questions,        // the launcher's questions: Cancel ends the launch
    OptionForcing,    // the newer flash tool: Komfort selected
    ToolIniWrites,    // the launcher's writes into its tool's INI files
    DeleteTraces,     // API_IFH_del_Click
};

using LaunchOrder = std::vector<LaunchStep>;

namespace launchorder {
using enum LaunchStep;
inline const LaunchOrder flashTool {Hourglass, RemotePage, EmptyFileText, CloseToolWindows, WaitOneSecond, FixComPort,
                                    CheckUnitIndex, DefaultPointer};
inline const LaunchOrder newerFlashTool {Hourglass, RemotePage, EmptyFileText, CloseToolWindows, WaitOneSecond, FixComPort,
                                         OptionForcing, CheckUnitIndex, ToolIniWrites, DefaultPointer};
inline const LaunchOrder toolSet {RemotePage, EmptyFileText, Hourglass, CloseToolWindows, WaitOneSecond, FixComPort,
                                  Questions, DefaultPointer};
inline const LaunchOrder handlerServer {EmptyFileText, Hourglass, CloseToolWindows, WaitOneSecond, FixComPort,
                                        DefaultPointer, Questions, CheckUnitZero};
inline const LaunchOrder testProcedureTool {Hourglass, CloseToolWindows, WaitOneSecond, FixComPort, WaitTwoSeconds,
                                            Questions, CheckUnitZero, DefaultPointer, DeleteTraces};
inline const LaunchOrder codingTool {RemotePage, EmptyFileText, Hourglass, CloseToolWindows, WaitOneSecond, FixComPort,
                                     DefaultPointer, ToolIniWrites};
}

// What a launcher does at its own steps. Questions and ToolIniWrites answer
// whether the launch goes on.
struct LaunchHooks {
    std::function<bool()> questions {};
    std::function<void()> optionForcing {};
    std::function<bool()> toolIniWrites {};
};

// Runs a launcher's steps in its order.
class LaunchPrologue {
public:
    LaunchPrologue(LaunchCalls& calls, const ChosenInterface& chosen, ProgramState& state, MainWindowFrame& frame,
                   const InterfacePanelControls& panel);

    // False when the launch is to stop: a hook said so, or the main window was
    // unloaded while a step ran events (a wait, a box, a page). The pointer is
    // the launcher's to reset.
    bool run(const LaunchOrder& order, const LaunchHooks& hooks = {});

private:
    bool runStep(LaunchStep step, const LaunchHooks& hooks);

    LaunchCalls& calls_;
    const ChosenInterface& chosen_;
    ProgramState& state_;
    MainWindowFrame& frame_;
    const InterfacePanelControls& panel_;
};

}
