#pragma once

namespace kit {
class TerminationSignal;
}

namespace quilmar {

class MainWindowCore;

// Turns the desktop session's end and SIGTERM into close requests of the
// main window, as the close box makes one. A request the user cancels (No to
// the batch question) also cancels the session's end.
void routeCloseRequests(MainWindowCore& core, kit::TerminationSignal& termination);

}
