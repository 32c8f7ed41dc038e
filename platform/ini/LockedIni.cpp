#include "platform/ini/LockedIni.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <stdio.h>
#include <thread>
#include <unistd.h>

namespace kit::ini {

namespace {

using Clock = std::chrono::steady_clock;

// How long an access waits for a lock that another holder keeps:
// KIT_INI_LOCK_WAIT_MS, else five seconds.
Clock::time_point lockDeadline()
{
    std::chrono::milliseconds wait = std::chrono::seconds(5);
    if (const char* text = std::getenv("KIT_INI_LOCK_WAIT_MS"); text && *text) {
        char* end = nullptr;
        const long long milliseconds = std::strtoll(text, &end, 10);
        if (*end == '\0' && milliseconds >= 0)
            wait = std::chrono::milliseconds(milliseconds);
    }
    return Clock::now() + wait;
}

// Takes the lock, trying again with growing pauses while another holder keeps
// it, until the deadline. (Linux has no lock wait with a time limit.) A file
// system that cannot lock at all (ENOLCK) is used without one rather than not
// at all.
bool lockWhole(int fd, short type, Clock::time_point deadline)
{
    constexpr auto longestPause = std::chrono::milliseconds(10);
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    Clock::duration pause = std::chrono::microseconds(50);
    for (;;) {
        if (fcntl(fd, F_OFD_SETLK, &range) == 0 || errno == ENOLCK)
            return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return false;
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min(pause, deadline - now));
        pause = std::min<Clock::duration>(pause * 2, longestPause);
    }
}

void unlockWhole(int fd)
{
    struct flock range {};
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    fcntl(fd, F_OFD_SETLK, &range);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool writeAll(int fd, std::string_view bytes)
{
    off_t at = 0;
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

bool later(const timespec& a, const timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// A file rewritten in place keeps its identity and maybe its size, and the
// clock that stamps it is coarse (milliseconds): its modification time is moved
// past the old one, so that a process that keeps the text in memory sees the
// change. Setting a time needs the file's owner; for others the stamp of the
// write stays.
void moveTimeOn(int fd, const struct stat& before)
{
    timespec next = before.st_mtim;
    if (++next.tv_nsec == 1'000'000'000) {
        ++next.tv_sec;
        next.tv_nsec = 0;
    }
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{0, UTIME_OMIT}, later(now, next) ? now : next};
    [[maybe_unused]] const int ignored = futimens(fd, times);
}

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    const auto folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The hidden name beside the file that a new file has between being complete
// and being renamed over the old one. Only the holder of the verified lock
// uses it, so a file found under that name is left over from a writer that
// was killed, and goes.
std::filesystem::path tempName(const std::filesystem::path& file)
{
    return folderOf(file) / ("." + file.filename().string() + ".tmp");
}

// Gives an unnamed file (O_TMPFILE) the temporary name.
bool linkUnnamed(int fd, const std::filesystem::path& file, std::filesystem::path& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    name = tempName(file);
    ::unlink(name.c_str());
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool fill(int fd, std::string_view text, const struct stat& like)
{
    if (!writeAll(fd, text))
        return false;
    // Ownership first, since changing it may clear mode bits. Only a
    // privileged writer can hand the file to another owner; that failure is
    // no write error.
    if (fchown(fd, like.st_uid, like.st_gid) != 0 && errno != EPERM)
        return false;
    return fchmod(fd, like.st_mode & 07777) == 0;
}

// The new text in an unnamed file (O_TMPFILE) that gets a name only once it
// is complete, so a writer killed while writing leaves nothing behind.
UniqueFd unnamedCopy(const std::filesystem::path& file, std::string_view text, const struct stat& like,
                     std::filesystem::path& name)
{
    UniqueFd fd(::open(folderOf(file).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!fd || !fill(fd.get(), text, like) || !linkUnnamed(fd.get(), file, name))
        return {};
    return fd;
}

// For file systems without unnamed files (network shares).
UniqueFd namedCopy(const std::filesystem::path& file, std::string_view text, const struct stat& like,
                   std::filesystem::path& name)
{
    name = tempName(file);
    ::unlink(name.c_str());
    UniqueFd fd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd)
        return {};
    if (!fill(fd.get(), text, like)) {
        ::unlink(name.c_str());
        return {};
    }
    return fd;
}

// Puts the new file in the old one's place in one step. Where the file
// system can, the two names are exchanged and the old file then goes under
// the temporary name: replacing a file by rename makes some file systems
// (ext4) write the new file's data out at once and free the old one's blocks
// synchronously, which costs a disk round trip per write; the exchange does
// neither and is just as atomic for a reader.
bool swapIntoPlace(const std::filesystem::path& name, const std::filesystem::path& file)
{
    if (::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(name.c_str());
        return true;
    }
    return ::rename(name.c_str(), file.c_str()) == 0;
}

}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int UniqueFd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::optional<LockedIni> LockedIni::forReading(const std::filesystem::path& file)
{
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!fd || !lockWhole(fd.get(), F_RDLCK, lockDeadline()) || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return LockedIni(file, std::move(fd), status);
}

std::optional<LockedIni> LockedIni::forWriting(const std::filesystem::path& file, bool create)
{
    std::filesystem::path target = file;
    std::error_code error;
    if (std::filesystem::is_symlink(file, error)) {
        target = std::filesystem::weakly_canonical(file, error);
        if (error)
            return std::nullopt;
    }
    const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    const auto deadline = lockDeadline();
    // A writer that waited while another one replaced the file holds the lock
    // of a file that is gone from the folder: it starts over with the new one.
    for (;;) {
        UniqueFd fd(::open(target.c_str(), flags, 0666));
        struct stat status {};
        if (!fd || !lockWhole(fd.get(), F_WRLCK, deadline) || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        struct stat named {};
        if (::stat(target.c_str(), &named) == 0 && sameFile(named, status))
            return LockedIni(target, std::move(fd), status);
    }
}

LockedIni::~LockedIni()
{
    if (fd_)
        unlockWhole(fd_.get());
}

bool LockedIni::readAll(std::string& text) const
{
    text.clear();
    text.reserve(static_cast<std::size_t>(status_.st_size));
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = pread(fd_.get(), buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

bool LockedIni::append(std::string_view bytes, off_t at)
{
    ssize_t n;
    do {
        n = pwrite(fd_.get(), bytes.data(), bytes.size(), at);
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(bytes.size())) {
        if (n > 0) {
            // Take a short write back so that no half line stays.
            [[maybe_unused]] const int undone = ftruncate(fd_.get(), at);
        }
        return false;
    }
    return fstat(fd_.get(), &status_) == 0;
}

bool LockedIni::replace(std::string_view text)
{
    std::filesystem::path name;
    UniqueFd fresh = unnamedCopy(file_, text, status_, name);
    if (!fresh)
        fresh = namedCopy(file_, text, status_, name);
    if (!fresh)
        return rewrite(text);
    // The new file goes into place locked: its status must still describe
    // this text when it is taken after the rename. Nobody else knows it yet.
    if (!lockWhole(fresh.get(), F_WRLCK, Clock::now()) || !swapIntoPlace(name, file_)) {
        ::unlink(name.c_str());
        return false;
    }
    unlockWhole(fd_.get());
    fd_ = std::move(fresh);
    return fstat(fd_.get(), &status_) == 0;
}

bool LockedIni::rewrite(std::string_view text)
{
    const auto size = static_cast<off_t>(text.size());
    // Room for a longer text is taken first, so that a full disk fails the
    // write before a byte of the file changes (where the file system can
    // reserve room at all).
    if (size > status_.st_size) {
        const int error = posix_fallocate(fd_.get(), 0, size);
        if (error != 0 && error != EOPNOTSUPP) {
            [[maybe_unused]] const int undone = ftruncate(fd_.get(), status_.st_size);
            return false;
        }
    }
    if (!writeAll(fd_.get(), text) || ftruncate(fd_.get(), size) != 0)
        return false;
    moveTimeOn(fd_.get(), status_);
    return fstat(fd_.get(), &status_) == 0;
}

UniqueFd LockedIni::release()
{
    if (fd_)
        unlockWhole(fd_.get());
    return std::move(fd_);
}

}
