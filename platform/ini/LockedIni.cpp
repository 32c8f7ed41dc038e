#include "platform/ini/LockedIni.h"

#include "platform/ini/FileBytes.h"
#include "platform/ini/UndoRecord.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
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

// A lock wait on a thread of its own, which is cancelled at the deadline:
// the kernel's wait for the lock is a cancellation point.
struct LockWait {
    int fd;
    struct flock range;
    bool locked = false;
};

void* waitForLock(void* argument)
{
    auto* wait = static_cast<LockWait*>(argument);
    int result;
    do {
        result = fcntl(wait->fd, F_OFD_SETLKW, &wait->range);
    } while (result != 0 && errno == EINTR);
    wait->locked = result == 0 || errno == ENOLCK;
    return nullptr;
}

// Takes the lock. While another holder keeps it, waits in the kernel's queue
// of the lock, so that waiters are served as the lock comes free instead of
// losing every race to a writer that takes it again at once. Linux has no
// lock wait with a time limit, and a signal to end one would touch the host
// process's handlers: the wait runs on a thread that is cancelled and joined
// when the deadline passes, so a wait given up leaves nothing behind. A file
// system that cannot lock at all (ENOLCK) is used without one rather than
// not at all.
bool lockWhole(int fd, short type, Clock::time_point deadline)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &range) == 0 || errno == ENOLCK)
        return true;
    if (errno != EAGAIN && errno != EACCES)
        return false;
    if (Clock::now() >= deadline)
        return false;
    LockWait wait {fd, range};
    pthread_t thread {};
    if (const int error = pthread_create(&thread, nullptr, waitForLock, &wait); error != 0) {
        errno = error;
        return false;
    }
    const auto left = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec until {static_cast<time_t>(seconds.count()),
                          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
    if (pthread_clockjoin_np(thread, nullptr, CLOCK_MONOTONIC, &until) != 0) {
        pthread_cancel(thread);
        pthread_join(thread, nullptr);
    }
    if (!wait.locked)
        errno = EAGAIN;
    return wait.locked;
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

// Errors for which the folder takes no new file while the file itself may
// still be writable: the one case that rewrites the file in place.
bool folderTakesNoFile(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG;
}

// Errors for which no copy fits on the disk, while a change that makes the
// file no longer needs no new room inside it.
bool diskHasNoRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

bool fill(int fd, std::string_view text, const struct stat& like)
{
    if (!writeAt(fd, text, 0))
        return false;
    // Ownership first, since changing it may clear mode bits. Only a
    // privileged writer can hand the file to another owner; that failure is
    // no write error.
    if (fchown(fd, like.st_uid, like.st_gid) != 0 && errno != EPERM)
        return false;
    return fchmod(fd, like.st_mode & 07777) == 0;
}

// The new text under the temporary name.
UniqueFd namedCopy(const std::filesystem::path& file, std::string_view text, const struct stat& like,
                   std::filesystem::path& name)
{
    name = tempName(file);
    ::unlink(name.c_str());
    UniqueFd fd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd)
        return {};
    if (!fill(fd.get(), text, like)) {
        const int error = errno;
        ::unlink(name.c_str());
        errno = error;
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

// A file that did not exist, complete with its text and with the usual
// permissions of a new file, or nothing when another writer created one
// meanwhile (EEXIST). No lock guards a missing file, so the new text gets a
// name unique to this writer, and that is linked to the file's name once the
// text is complete. It goes into place locked, as a replacing file does.
UniqueFd createComplete(const std::filesystem::path& file, std::string_view text)
{
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path name = folderOf(file)
        / ("." + file.filename().string() + "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".new");
    UniqueFd fd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd)
        return {};
    const bool placed = writeAt(fd.get(), text, 0) && lockWhole(fd.get(), F_WRLCK, Clock::now())
        && ::link(name.c_str(), file.c_str()) == 0;
    const int error = errno;
    ::unlink(name.c_str());
    errno = error;
    return placed ? std::move(fd) : UniqueFd();
}

// Where a replace puts the locked file's successor: the path itself, or,
// where its last component is a link, the file the link names, so that the
// link keeps naming it. Nothing when the path names another file by now.
std::optional<std::filesystem::path> placeOf(const std::filesystem::path& file, const struct stat& locked)
{
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0)
        return std::nullopt;
    if (!S_ISLNK(named.st_mode))
        return sameFile(named, locked) ? std::optional(file) : std::nullopt;
    std::error_code error;
    auto target = std::filesystem::canonical(file, error);
    if (error || ::stat(target.c_str(), &named) != 0 || !sameFile(named, locked))
        return std::nullopt;
    return target;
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

bool LockedIni::appendsInOneStep(off_t at, std::size_t size)
{
    static const off_t page = sysconf(_SC_PAGESIZE);
    return size == 0 || at / page == (at + static_cast<off_t>(size) - 1) / page;
}

bool withoutWritePermission(const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::optional<LockedIni> LockedIni::forReading(const std::filesystem::path& file)
{
    // A writer killed in the middle of a change inside the file left what
    // undoes it: a writer's open puts it back, then the file is read.
    for (bool settled = false;; settled = true) {
        UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat status {};
        if (!fd || !lockWhole(fd.get(), F_RDLCK, lockDeadline()) || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        if (settled || !undoRecordWaits(fd.get(), status))
            return LockedIni(file, std::move(fd), status);
        fd = UniqueFd();
        forWriting(file, false);
    }
}

std::optional<LockedIni> LockedIni::forWriting(const std::filesystem::path& file, bool create)
{
    const auto deadline = lockDeadline();
    // A writer that waited while another one replaced the file holds the lock
    // of a file that is gone from the folder: it starts over with the new one.
    for (;;) {
        UniqueFd fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
        if (!fd) {
            if (errno != ENOENT || !create)
                return std::nullopt;
            struct stat link {};
            if (::lstat(file.c_str(), &link) != 0)
                return errno == ENOENT ? std::optional(LockedIni(file, UniqueFd(), {})) : std::nullopt;
            // Another writer created the file since the open: open it again.
            struct stat target {};
            if (::stat(file.c_str(), &target) == 0)
                continue;
            // A dangling link names no file to create.
            errno = ENOENT;
            return std::nullopt;
        }
        struct stat status {};
        if (!lockWhole(fd.get(), F_WRLCK, deadline) || fstat(fd.get(), &status) != 0)
            return std::nullopt;
        if (!S_ISREG(status.st_mode) || withoutWritePermission(status)) {
            errno = EACCES;
            return std::nullopt;
        }
        const auto place = placeOf(file, status);
        if (!place)
            continue;
        if (undoRecordWaits(fd.get(), status) && (!settleUndoRecord(fd.get(), status) || fstat(fd.get(), &status) != 0))
            return std::nullopt;
        return LockedIni(*place, std::move(fd), status);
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
    if (!fd_)
        return true;
    text.reserve(static_cast<std::size_t>(status_.st_size));
    return readFrom(fd_.get(), 0, text);
}

bool LockedIni::append(std::string_view bytes, off_t at)
{
    ssize_t n;
    do {
        n = pwrite(fd_.get(), bytes.data(), bytes.size(), at);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(bytes.size()))
        return fstat(fd_.get(), &status_) == 0;
    // A short write (a full disk) is taken back so that no half line stays.
    const int error = n < 0 ? errno : ENOSPC;
    if (n > 0)
        [[maybe_unused]] const int ignored = ftruncate(fd_.get(), at);
    errno = error;
    return false;
}

bool LockedIni::replace(std::string_view text)
{
    if (!fd_) {
        fd_ = createComplete(file_, text);
        return fd_ && fstat(fd_.get(), &status_) == 0;
    }
    std::filesystem::path name;
    UniqueFd fresh = namedCopy(file_, text, status_, name);
    if (!fresh)
        return (folderTakesNoFile(errno) || diskHasNoRoom(errno)) && rewrite(text);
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

// Room for a longer text is reserved before a byte changes, without making
// the file longer (no NUL bytes ever show), so that a full disk refuses the
// write where the file system can reserve room at all. Then the old bytes
// from the first that changes on are kept, so that a writer killed half way,
// or a power loss, leaves what puts them back; where the file system cannot
// reserve room and the disk fills up half way, the old bytes go back at once.
bool LockedIni::rewrite(std::string_view text)
{
    const auto size = static_cast<off_t>(text.size());
    std::string old;
    if (!readAll(old))
        return false;
    if (size > static_cast<off_t>(old.size()) && fallocate(fd_.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0
        && errno != EOPNOTSUPP)
        return false;
    const auto from = static_cast<std::size_t>(
        std::mismatch(old.begin(), old.end(), text.begin(), text.end()).first - old.begin());
    auto record = UndoRecord::keep(fd_.get(), status_, static_cast<off_t>(from), std::string_view(old).substr(from),
                                   text.substr(from));
    if (!record)
        return false;
    if (!writeAt(fd_.get(), text.substr(from), static_cast<off_t>(from)) || ftruncate(fd_.get(), size) != 0) {
        const int error = errno;
        settleUndoRecord(fd_.get(), status_);
        errno = error;
        return false;
    }
    record->drop();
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
