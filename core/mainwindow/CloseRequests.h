#pragma once

namespace kit {
class QtPrompter;
class TerminationSignal;
}

namespace quilmar {

class MainWindowCore;
class MainWindowFrame;

// Turns the desktop session's end and SIGTERM into close requests of the
// main window, as the close box makes one. A request the user cancels (No to
// the batch question) also cancels the session's end. Once such a request
// has unloaded the window, the boxes still open close as by their Escape
// button, so the program ends instead of waiting for an answer.
void routeCloseRequests(MainWindowCore& core, const MainWindowFrame& frame, kit::TerminationSignal& termination,
                        kit::QtPrompter& boxes);

}
