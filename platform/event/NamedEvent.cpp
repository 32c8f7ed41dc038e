#include "platform/event/NamedEvent.h"

#include "platform/runtime/UserRuntimeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace kit {

namespace {

bool isPrivateToUs(const struct stat& info)
{
    return info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// Path of the FIFO behind an event name; none for names that are no plain file name.
std::optional<std::filesystem::path> fifoPath(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return std::nullopt;
    const auto folder = userRuntimeFolder();
    if (!folder)
        return std::nullopt;
    return *folder / std::string(name);
}

// Opens the FIFO and keeps it only when it is a private FIFO of this user.
int openChecked(const std::filesystem::path& path, int mode)
{
    const int fd = open(path.c_str(), mode | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode) || !isPrivateToUs(info)) {
        close(fd);
        return -1;
    }
    return fd;
}

}

std::unique_ptr<NamedEvent> NamedEvent::create(std::string_view name)
{
    const auto path = fifoPath(name);
    if (!path)
        return nullptr;
    if (mkfifo(path->c_str(), 0600) != 0 && errno != EEXIST)
        return nullptr;
    // Read and write: the FIFO always has a reader, so setting never blocks,
    // and never reads end-of-file.
    const int fd = openChecked(*path, O_RDWR);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<NamedEvent>(new NamedEvent(fd));
}

bool NamedEvent::set(std::string_view name)
{
    const auto path = fifoPath(name);
    if (!path)
        return false;
    const int fd = openChecked(*path, O_WRONLY);
    if (fd < 0)
        return false;
    const char mark = 1;
    // A full FIFO is an event that is set already.
    const bool done = write(fd, &mark, 1) == 1 || errno == EAGAIN;
    close(fd);
    return done;
}

NamedEvent::~NamedEvent()
{
    close(fd_);
}

void NamedEvent::reset()
{
    char drain[64];
    while (read(fd_, drain, sizeof drain) > 0) {
    }
}

}
