/*
 * Loops over pwrite and pread at explicit offsets and retries calls interrupted by a signal, so a
 * short write or read only moves the offset on.
 */
#include "platform/ini/FileBytes.h"

#include <cerrno>

#include <unistd.h>

namespace kit::ini {

bool writeAt(int fd, std::string_view bytes, off_t at)
{
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress counts as a failure instead of looping forever.
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

bool readFrom(int fd, off_t at, std::string& text)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

}
