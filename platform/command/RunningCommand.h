#pragma once

#include <cstdint>

namespace kit {

// Marks a command that lets the program's events run inside itself: a wait,
// a message box, a modal window. Timers, signals and clicks then run in the
// middle of that command, so work that would pull something from under it
// (deleting a window, ending the program) waits until none is running.
//
// Hold one for as long as the events run, and nothing more:
//
//     kit::RunningCommand running;
//     dialog.exec();
//
// The kit's modal windows and boxes (kit::ModalSession::exec), the system
// clock's wait and the HTML page window do this. Which command runs is told
// from Qt's own loop level and the scopes (a wait runs events without a loop
// of its own), so an exec() that holds no scope still runs commands of their
// own inside the one that called it. The count belongs to the thread of the
// user interface; a scope is held on that thread only.
class RunningCommand {
public:
    RunningCommand();
    ~RunningCommand();
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // How many scopes are held now, each inside the one before.
    static int count();

    // Tells one command from the next. A command is what an event loop runs
    // in one turn: a handler that it called (the start-up, a click, a timer,
    // ...), with everything it does until it returns; it has ended once its
    // event loop turns again. (Two events that one turn delivers together
    // count as one command.) A command that runs inside a wait, box, modal
    // window or any other event loop of another one has a number of its own
    // and leaves the other's as it was. Without a running event loop
    // everything is one command.
    static std::uint64_t current();

    // Whether the command with this number still runs: it is the current
    // one or one that the current one runs inside.
    static bool isRunning(std::uint64_t command);
};

}
