#pragma once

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
// Every modal window shown with exec() does this; the system clock's wait
// and the Qt prompter's boxes already do. The count belongs to the thread of
// the user interface; a scope is held on that thread only.
class RunningCommand {
public:
    RunningCommand();
    ~RunningCommand();
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // How many are running now, each inside the one before.
    static int count();
};

}
