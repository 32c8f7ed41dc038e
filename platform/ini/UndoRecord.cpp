#include "platform/ini/UndoRecord.h"

#include "platform/ini/LockedIni.h"
#include "platform/ini/WriteAccess.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kit::ini {

namespace {

bool writeAt(int fd, std::string_view bytes, off_t at)
{
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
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

// "<file>\n<old size> <from> <new length>\n", the old bytes, the new bytes.
std::string header(const std::filesystem::path& file, off_t oldSize, off_t from, std::size_t newLength)
{
    return file.string() + "\n" + std::to_string(oldSize) + " " + std::to_string(from) + " "
        + std::to_string(newLength) + "\n";
}

bool parseNumber(std::string_view& text, char end, off_t& number)
{
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || rest == text.data() + text.size() || *rest != end || number < 0)
        return false;
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()) + 1);
    return true;
}

// Whether `now` is what writing `next` over `before` leaves when it stops
// after some leading part: that part of `next`, then the rest of `before`.
bool partlyOverwritten(std::string_view now, std::string_view before, std::string_view next)
{
    if (now.size() > before.size())
        return now.size() <= next.size() && next.starts_with(now);
    if (now.size() < before.size())
        return false;
    std::size_t written = 0;
    while (written < now.size() && written < next.size() && now[written] == next[written])
        ++written;
    std::size_t kept = now.size();
    while (kept > 0 && now[kept - 1] == before[kept - 1])
        --kept;
    return kept <= written;
}

// The shared folder: one for every account, so that each finds the records of
// all.
std::filesystem::path sharedFolder()
{
    const char* folder = std::getenv("KIT_INI_UNDO_DIR");
    return folder && *folder == '/' ? folder : "/dev/shm";
}

// A new record goes to the file's owner and group where this account may
// hand it on, and opens to every account that may write the file, so that
// each can settle it where the folder lets only its owner remove it.
void shareWithWritersOf(int fd, const struct stat& file)
{
    if (fchown(fd, file.st_uid, file.st_gid) != 0) {
        [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), file.st_gid);
    }
    struct stat entry {};
    if (fstat(fd, &entry) == 0)
        fchmod(fd, permissionsOfWritersOf(file, entry));
}

// Where this account writes a record before it puts it in place.
std::filesystem::path draftOf(const std::filesystem::path& record)
{
    std::filesystem::path draft = record;
    draft += "." + std::to_string(geteuid()) + ".new";
    return draft;
}

bool settled(const std::filesystem::path& record)
{
    dropUndoRecord(record);
    return !undoRecordWaits(record);
}

// Whether the entry counts as a record of the file: a file of its own (no
// link), that only accounts that may write the file could have made or
// changed. Who could move it undoRecordFor() has checked.
bool counts(const struct stat& entry, const struct stat& file)
{
    return S_ISREG(entry.st_mode) && entry.st_nlink == 1 && onlyWritersOf(file, entry);
}

bool counts(int fd, const struct stat& file)
{
    struct stat entry {};
    return fstat(fd, &entry) == 0 && counts(entry, file);
}
}

std::optional<std::filesystem::path> undoRecordFor(const struct stat& file)
{
    const std::filesystem::path folder = sharedFolder();
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || !onlyWritersMoveEntries(file, status))
        return std::nullopt;
    return folder / ("corvane-ini-undo-" + std::to_string(file.st_dev) + "-" + std::to_string(file.st_ino));
}

bool undoRecordWaits(const std::filesystem::path& record)
{
    struct stat status {};
    return ::lstat(record.c_str(), &status) == 0 && status.st_size > 0;
}

bool undoDraftLeft(const std::filesystem::path& record)
{
    struct stat status {};
    return ::lstat(draftOf(record).c_str(), &status) == 0;
}

bool keepUndoRecord(const std::filesystem::path& record, const std::filesystem::path& file, const struct stat& status,
                    off_t oldSize, off_t from, std::string_view oldBytes, std::string_view newBytes)
{
    // An entry that is there is empty (settled) and shared already, or no
    // record and left alone: a write that needs a record then fails. A new
    // record is written and shared under a name of this account's own and then
    // put in place, so that no account ever finds one that it cannot settle.
    UniqueFd fd(::open(record.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const bool existed = fd || errno != ENOENT;
    const std::filesystem::path draft = draftOf(record);
    if (!existed) {
        fd = UniqueFd(::open(draft.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd)
            shareWithWritersOf(fd.get(), status);
    }
    if (!fd || !counts(fd.get(), status)) {
        const int error = !fd ? errno : existed ? EEXIST : EPERM;
        if (fd && !existed)
            ::unlink(draft.c_str());
        errno = error;
        return false;
    }
    // Declared sizes that the bytes behind them do not fill make no record.
    const std::string head = header(file, oldSize, from, newBytes.size());
    const auto atOld = static_cast<off_t>(head.size());
    const auto atNew = atOld + static_cast<off_t>(oldBytes.size());
    if (ftruncate(fd.get(), 0) != 0 || !writeAt(fd.get(), head, 0) || !writeAt(fd.get(), oldBytes, atOld)
        || !writeAt(fd.get(), newBytes, atNew) || (!existed && ::rename(draft.c_str(), record.c_str()) != 0)) {
        const int error = errno;
        dropUndoRecord(existed ? record : draft);
        errno = error;
        return false;
    }
    return true;
}

bool undoInterruptedChange(const std::filesystem::path& record, const std::filesystem::path& file, int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return false;
    // A draft of this account's is written under the file's write lock, which
    // the caller holds: one that is there was left by a writer killed while
    // keeping its record, and is no record.
    ::unlink(draftOf(record).c_str());
    UniqueFd in(::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in) {
        // An entry this account may not read is no record, unless one that
        // cannot be settled from here.
        struct stat entry {};
        return errno == ENOENT || errno == ELOOP
            || (errno == EACCES && ::lstat(record.c_str(), &entry) == 0 && !counts(entry, status));
    }
    if (!counts(in.get(), status))
        return true;
    std::string text;
    if (!readFrom(in.get(), 0, text))
        return false;
    std::string_view rest = text;
    const std::size_t lineEnd = rest.find('\n');
    off_t oldSize = 0;
    off_t from = 0;
    off_t newLength = 0;
    // A record of another file under a reused identity is no record of this
    // one; a half-written record is no record at all.
    if (lineEnd == std::string_view::npos || rest.substr(0, lineEnd) != file.string())
        return settled(record);
    rest.remove_prefix(lineEnd + 1);
    if (!parseNumber(rest, ' ', oldSize) || !parseNumber(rest, ' ', from) || !parseNumber(rest, '\n', newLength)
        || from > oldSize || oldSize - from + newLength != static_cast<off_t>(rest.size()))
        return settled(record);
    const std::string_view before = rest.substr(0, static_cast<std::size_t>(oldSize - from));
    const std::string_view next = rest.substr(before.size());
    std::string now;
    if (!readFrom(fd, from, now))
        return false;
    if (now != next && partlyOverwritten(now, before, next)
        && (!writeAt(fd, before, from) || ftruncate(fd, oldSize) != 0))
        return false;
    return settled(record);
}

void dropUndoRecord(const std::filesystem::path& record)
{
    // The shared folder is sticky: the record of another account is emptied.
    if (::unlink(record.c_str()) == 0 || errno == ENOENT)
        return;
    const UniqueFd fd(::open(record.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd) {
        [[maybe_unused]] const int ignored = ftruncate(fd.get(), 0);
    }
}

}
