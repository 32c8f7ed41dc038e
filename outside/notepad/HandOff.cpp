/*
 * Starts the given editor, found by the PATH search, with the arguments, and blocks until it ends.
 * It reports failure only when the spawn fails or the editor exits normally with a nonzero code.
 */
#include "outside/notepad/HandOff.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace kit::notepad {

bool handOff(const std::string& editor, const std::vector<std::string>& arguments, std::ostream& messages)
{
    // texts owns the strings, so the pointers in argv stay valid until the spawn has used them.
    std::vector<std::string> texts {editor};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawnp(&pid, editor.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        messages << editor << " kann nicht gestartet werden.\n";
        return false;
    }
    int status = 0;
    // A wait interrupted by a signal is retried.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return true;
    }
    // A child ended by a signal does not count as a failure, because only the exit code of a
    // normal exit is checked.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        messages << editor << " hat die Datei nicht geöffnet (Rückgabewert " << WEXITSTATUS(status) << ").\n";
        return false;
    }
    return true;
}

}
