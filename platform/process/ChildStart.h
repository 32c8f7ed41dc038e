#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kit {

// The one way the kit starts a process (posix_spawn, never through a shell):
// the child runs in a session of its own, with every signal at its default
// and none blocked, and only the standard channels open, plus `channel` as
// descriptor 3 where one is given. glibc blocks the caller's signals across
// the start, so no handler of the caller runs in the child. The program is a
// native path, the arguments (its own name first) the bytes it gets.
//
// Returns the child's id; throws std::system_error with the errno of the
// step that failed.
struct ChildStart {
    std::string program;
    std::vector<std::string> arguments;
    int channel = -1;
};

pid_t startChild(const ChildStart& request);

}
