#pragma once

namespace kit {
class ModalSession;
class TerminationSignal;
}

namespace quilmar {

class MainWindowCore;
class MainWindowFrame;

// Turns the desktop session's end and SIGTERM into close requests of the
// main window, as the task manager makes one. Nobody is left to answer: the
// modal session ends first, so every box open or asked for later takes its
// default answer without showing (the batch question's is Yes) and every
// modal window closes; then the shutdown runs all its steps and the program
// ends.
void routeCloseRequests(MainWindowCore& core, kit::TerminationSignal& termination, kit::ModalSession& modals);

}
