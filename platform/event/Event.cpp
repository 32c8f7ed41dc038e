/*
 * Backs the event with a non-blocking eventfd counter: set adds one, and reset drains it to zero.
 */
#include "platform/event/Event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace kit {

Event::Event()
    : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

Event::~Event()
{
    if (fd_ >= 0)
        close(fd_);
}

bool Event::set()
{
    const std::uint64_t one = 1;
    // A failed eventfd leaves fd_ negative, and set then reports false.
    return fd_ >= 0 && write(fd_, &one, sizeof one) == sizeof one;
}

void Event::reset()
{
    std::uint64_t count;
    if (fd_ >= 0)
        (void)!read(fd_, &count, sizeof count);
}

}
