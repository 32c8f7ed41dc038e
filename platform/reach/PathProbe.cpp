#include "platform/reach/PathProbe.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace kit {

struct PathProbe::Attempt {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
};

PathProbe::PathProbe(std::chrono::milliseconds timeout)
    : timeout_(timeout)
{
}

bool PathProbe::answers(const std::filesystem::path& file)
{
    if (stuck_) {
        std::lock_guard lock(stuck_->mutex);
        if (!stuck_->done)
            return false;
    }
    stuck_.reset();

    auto attempt = std::make_shared<Attempt>();
    // The thread owns its share of the attempt and may outlive the probe.
    std::thread([attempt, file] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        std::lock_guard lock(attempt->mutex);
        attempt->done = true;
        attempt->finished.notify_all();
    }).detach();

    std::unique_lock lock(attempt->mutex);
    if (attempt->finished.wait_for(lock, timeout_, [&] { return attempt->done; }))
        return true;
    stuck_ = attempt;
    return false;
}

}
