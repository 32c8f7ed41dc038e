/*
 * Opens the file on a BackgroundCall. A call that misses the timeout is kept in stuck_, and
 * further questions get false until it finishes.
 */
#include "platform/reach/PathProbe.h"

#include <fcntl.h>
#include <unistd.h>

namespace kit {

PathProbe::PathProbe(std::chrono::milliseconds timeout)
    : timeout_(timeout)
{
}

bool PathProbe::answers(const std::filesystem::path& file)
{
    if (stuck_ && !stuck_->finished())
        return false;
    stuck_.reset();

    BackgroundCall<bool> attempt([file] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        // True whether or not open succeeded: only getting an answer matters.
        return true;
    });
    if (attempt.waitUntil(std::chrono::steady_clock::now() + timeout_))
        return true;
    stuck_ = std::move(attempt);
    return false;
}

}
