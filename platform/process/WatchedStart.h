#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kit {

// A program started together with a watcher of its own: the program's
// process and the watcher's, a child of the caller.
struct WatchedProcess {
    pid_t program = 0;
    pid_t watcher = 0;
};

// Starts the program with the arguments (after the program's own name), all
// given as the bytes the program is to get, never through a shell, in the
// working folder (empty: the caller's). The program runs in a session of its
// own with the signals at their defaults and only the standard channels open.
//
// Its watcher adopts every process the program starts, also one that leaves
// the session or is orphaned on purpose (a launcher that hands its work to a
// child and returns, a double fork), and ends only when the last of them has
// ended: the watcher's end is the end of the program's whole run. Throws
// AppError 53 when the program is not there, 76 when the working folder is
// not, and 5 when the program cannot be started.
WatchedProcess startWatched(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& workingFolder);

}
