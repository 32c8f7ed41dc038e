// kit-runwatch <working folder or ""> <program> [argument ...]
//
// Follows one run of a program the kit starts: it starts the program in the
// working folder, and as a child subreaper it adopts every process of the run
// that is orphaned (a launcher's child that leaves the session, a double
// fork), so it ends only when the last process of the run has ended. It tells
// the kit on descriptor 3 (platform/process/RunReport.h) and holds nothing
// else of the kit's: it was started with only the standard channels and that
// one, which the program does not get.
#include "platform/process/RunReport.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int channel = 3;

// The kit may be gone: a report nobody reads is dropped, never a signal.
void report(kit::RunReport::Kind kind, int value)
{
    const kit::RunReport message {kind, value};
    while (::send(channel, &message, sizeof message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

void awaitAnswer()
{
    char answer = 0;
    while (::recv(channel, &answer, 1, 0) < 0 && errno == EINTR) {
    }
}

}

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    ::fcntl(channel, F_SETFD, FD_CLOEXEC);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
    if (argv[1][0] != '\0' && ::chdir(argv[1]) != 0) {
        report(kit::RunReport::FolderFailed, errno);
        return 127;
    }
    pid_t program = 0;
    const int failure = ::posix_spawn(&program, argv[2], nullptr, nullptr, argv + 2, environ);
    if (failure != 0) {
        report(kit::RunReport::StartFailed, failure);
        return 127;
    }
    report(kit::RunReport::Started, program);
    awaitAnswer();
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended == program)
            report(kit::RunReport::ProgramEnded, status);
        else if (ended < 0 && errno != EINTR)
            return 0;
    }
}
