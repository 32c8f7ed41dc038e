#pragma once

#include "common/errors/StepRunner.h"
#include "core/shutdown/BatchRunning.h"
#include "core/shutdown/InterfaceShutdown.h"
#include "core/shutdown/UnloadMode.h"
#include "core/windowframe/MainWindowFrame.h"
#include "core/windows/CoreWindows.h"

#include <functional>

namespace kit {
class Clock;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class UserRegister;
struct ProgramState;

// Every way of closing Quilmar runs one shutdown: the suite's other programs
// are closed, the user leaves the shared user register, the interface is
// applied to the runtime INI once more and the windows are unloaded, which
// ends the program.
//
// While a flash batch is watched, the user is asked once, before any step:
// No leaves everything as it was; Yes sets BatchRunExit, which ends the watch.
// The program's own unload of the main window never asks again.
class Shutdown {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        kit::Clock& clock;
        // The shared user register WfxUser.dat.
        UserRegister& users;
        // Closes the suite's other programs by their window titles.
        std::function<void()> closeToolWindows;
    };

    Shutdown(const Services& services, MainWindowFrame& frame, InterfaceShutdown& panel, CoreWindows& windows,
             const BatchRunning& batch);

    // The main window's close request; true cancels it (the window stays).
    // The close box, the session's end and SIGTERM shut down; the program's
    // own unload does nothing more.
    bool Form_QueryUnload(UnloadMode mode);

    // "&Beenden".
    void Beenden_Click();

    // A close the program starts (the start-up after the path settings, the
    // update command): asks while a batch runs, then shuts down. Returns
    // whether the main window is unloaded: not after No to the batch
    // question, nor while another shutdown is still running. A window
    // already unloaded is not shut down twice.
    bool closeProgram();

    // The program's own unload of the main window; false when it stays.
    bool unloadMainWindow();

    // True from the batch question until the shutdown has unloaded the window.
    bool inProgress() const { return inProgress_; }

private:
    bool userAgreesToClose();
    // Whether the window was unloaded in the end (No to the batch question
    // at its unload keeps it).
    bool ShutdownMainWindow();
    void leaveUserRegister();

    Services services_;
    MainWindowFrame& frame_;
    InterfaceShutdown& panel_;
    CoreWindows& windows_;
    const BatchRunning& batch_;
    kit::StepRunner steps_;
    bool inProgress_ = false;
};

}
