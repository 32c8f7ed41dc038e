#pragma once

namespace quilmar {

// Where a request to close the main window comes from, numbered as the
// window's close-request event numbers it.
enum class UnloadMode {
    CloseBox = 0,     // the window's close box or system menu
    Program = 1,      // the program unloads the window itself
    SessionEnd = 2,   // the desktop session is ending
    TaskManager = 3,  // ended from outside (SIGTERM)
};

}
