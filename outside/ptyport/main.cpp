// kit-ptyport <link>: opens a pseudo-terminal and points <link> at its
// terminal side, so a port table can name a serial port that stays the same
// from run to run. Runs until SIGTERM or SIGINT, then removes the link.
// Prints the terminal's path once the link is in place. Exit status 0 after a
// signal, 1 when the terminal or the link cannot be made, 2 on misuse.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

int fail(const char* what)
{
    std::fprintf(stderr, "kit-ptyport: %s: %s\n", what, std::strerror(errno));
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kit-ptyport <link path>\n");
        return 2;
    }
    const std::string link = argv[1];

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return fail("pseudo-terminal");
    const char* terminal = ptsname(master);
    if (!terminal)
        return fail("pseudo-terminal name");
    const std::string target = terminal;

    // Replaces a link left behind by an earlier run in one step.
    const std::string temporary = link + ".new";
    unlink(temporary.c_str());
    if (symlink(target.c_str(), temporary.c_str()) != 0)
        return fail("link");
    if (rename(temporary.c_str(), link.c_str()) != 0) {
        unlink(temporary.c_str());
        return fail("link");
    }

    struct sigaction action {};
    action.sa_handler = requestStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::printf("%s\n", target.c_str());
    std::fflush(stdout);

    // Keeps the terminal alive; what a program writes to it is read and
    // dropped. While no program holds the terminal, reading fails with EIO.
    char buffer[256];
    while (!stopRequested) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0 || (got < 0 && errno == EINTR))
            continue;
        if (got < 0 && errno != EIO)
            break;
        usleep(100000);
    }

    // Only a link that still points at this run's terminal goes.
    char current[256] = {};
    if (readlink(link.c_str(), current, sizeof current - 1) > 0 && target == current)
        unlink(link.c_str());
    close(master);
    return 0;
}
