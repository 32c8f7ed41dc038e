/*
 * Routes termination signals through a self-pipe. The constructor makes a nonblocking pipe, hands
 * its write end to the handler through a file-wide variable, and watches the read end with a
 * socket notifier. The handler writes one byte, and drain empties the pipe and emits received. The
 * destructor undoes these steps in reverse.
 */
#include "platform/termination/TerminationSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace kit {

namespace {

// The write end of the current instance's pipe, for the handler.
volatile sig_atomic_t writeEnd = -1;

void onSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a pending wake-up; losing this byte is fine.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    // Both ends are nonblocking: the handler's write never stalls on a full pipe, and drain's read
    // loop ends with -1 once the pipe is empty instead of waiting.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the termination pipe");
    writeEnd = pipe_[1];

    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::drain);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i)
        ::sigaction(kTerminationSignals[i], &action, &previous_[i]);
}

TerminationSignal::~TerminationSignal()
{
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i)
        ::sigaction(kTerminationSignals[i], &previous_[i], nullptr);
    // Cleared only after the earlier handlers are back; a write to -1 fails harmlessly, and the
    // handler restores errno.
    writeEnd = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignal::drain()
{
    char buffer[64];
    while (::read(pipe_[0], buffer, sizeof buffer) > 0) {
    }
    emit received();
}

}
