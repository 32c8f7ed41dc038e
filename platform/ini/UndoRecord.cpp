#include "platform/ini/UndoRecord.h"

#include "platform/ini/FileBytes.h"
#include "platform/ini/LockedIni.h"
#include "platform/ini/WriteAccess.h"
#include "platform/ini/WriteFailure.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kit::ini {

namespace {

// The attribute by which a file names its waiting record.
constexpr const char* kMark = "user.corvane-ini-undo";
constexpr std::string_view kPrefix = "corvane-ini-undo-";

// "<inode>\n<old size> <from> <new length>\n", the old bytes, the new bytes.
std::string header(const struct stat& file, off_t from, std::size_t oldLength, std::size_t newLength)
{
    return std::to_string(file.st_ino) + "\n" + std::to_string(from + static_cast<off_t>(oldLength)) + " "
        + std::to_string(from) + " " + std::to_string(newLength) + "\n";
}

bool parseNumber(std::string_view& text, char end, off_t& number)
{
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || rest == text.data() + text.size() || *rest != end || number < 0)
        return false;
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()) + 1);
    return true;
}

// Whether `now` is what writing `next` over `before` can leave when it stops
// or loses some of its pages: a size between the two, and each byte the old
// or the new one.
bool leftByTheChange(std::string_view now, std::string_view before, std::string_view next)
{
    if (now.size() < std::min(before.size(), next.size()) || now.size() > std::max(before.size(), next.size()))
        return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!(i < before.size() && now[i] == before[i]) && !(i < next.size() && now[i] == next[i]))
            return false;
    }
    return true;
}

// The shared folder, open, where only accounts that may write the file can
// move entries of another; nothing with errno set otherwise.
UniqueFd openFolder(const struct stat& file)
{
    const std::filesystem::path folder = undoFolder();
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (fd && (fstat(fd.get(), &status) != 0 || !onlyWritersMoveEntries(file, status))) {
        errno = EACCES;
        return {};
    }
    return fd;
}

// A new record goes to the file's owner and group where this account may
// hand it on, and opens to the accounts that may read and write the file, so
// that each can settle it where the folder lets only its owner remove it.
void shareWithWritersOf(int fd, const struct stat& file)
{
    if (fchown(fd, file.st_uid, file.st_gid) != 0) {
        [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), file.st_gid);
    }
    struct stat entry {};
    if (fstat(fd, &entry) == 0)
        fchmod(fd, permissionsOfReadersAndWritersOf(file, entry));
}

// What the names of the file's records begin with: its identity, by which
// they are found where its file system keeps no attribute.
std::string namesOf(const struct stat& file)
{
    return std::string(kPrefix) + std::to_string(file.st_dev) + "-" + std::to_string(file.st_ino) + "-";
}

// A name nobody can know before it is made.
std::string newName(const struct stat& file)
{
    unsigned long long random = 0;
    if (getrandom(&random, sizeof random, 0) != sizeof random)
        random = static_cast<unsigned long long>(getpid()) << 32 ^ static_cast<unsigned long long>(std::rand());
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", random);
    return namesOf(file) + suffix;
}

// Whether the entry counts as a record of the file: a file of its own (no
// link), that only accounts that may write the file could have made or
// changed.
bool counts(const struct stat& entry, const struct stat& file)
{
    return S_ISREG(entry.st_mode) && entry.st_nlink == 1 && onlyWritersOf(file, entry);
}

bool counts(int fd, const struct stat& file)
{
    struct stat entry {};
    return fstat(fd, &entry) == 0 && counts(entry, file);
}

// The record goes: removed, or emptied where the sticky folder keeps another
// account's entry (an empty entry is none). False where it stays.
bool forget(int folder, const std::string& name)
{
    if (::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    const UniqueFd fd(::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return fd && ftruncate(fd.get(), 0) == 0;
}

// A file system without user attributes (some shares, tmpfs before Linux
// 6.6) answers ENOTSUP for the file (on Linux the number of EOPNOTSUPP).
bool withoutAttributes()
{
    return errno == ENOTSUP;
}

// The name of the record the file names; empty for none, nothing where the
// file's file system keeps no attribute.
std::optional<std::string> markOf(int fd)
{
    char name[256];
    const ssize_t n = fgetxattr(fd, kMark, name, sizeof name);
    if (n < 0 && withoutAttributes())
        return std::nullopt;
    return n > 0 ? std::string(name, static_cast<std::size_t>(n)) : std::string();
}

// The file no longer names a record.
bool unmark(int fd)
{
    return fremovexattr(fd, kMark) == 0 || errno == ENODATA || withoutAttributes();
}

struct Entry {
    std::string name;
    struct stat status;
};

// The entries under the file's identity that count as its records, newest
// first; an empty one is a record settled, or the draft of a writer killed
// before it wrote a byte. Two that wait mean changes that did not wait for
// each other (a file system without locks): they are undone as an undo goes,
// each only where the file holds what its change can have left.
std::vector<Entry> recordsNamedAfter(int folder, const struct stat& file)
{
    UniqueFd listed(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = listed ? ::fdopendir(listed.get()) : nullptr;
    if (!listing)
        return {};
    listed.release();
    const std::string prefix = namesOf(file);
    std::vector<Entry> found;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status {};
        if (std::string_view(entry->d_name).starts_with(prefix)
            && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && counts(status, file))
            found.push_back({entry->d_name, status});
    }
    ::closedir(listing);
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        const timespec& x = a.status.st_mtim;
        const timespec& y = b.status.st_mtim;
        return std::pair(x.tv_sec, x.tv_nsec) > std::pair(y.tv_sec, y.tv_nsec);
    });
    return found;
}

// Puts the old bytes back where the file holds what the recorded change can
// have left. False only where that fails.
bool applyRecord(int fd, const struct stat& file, const std::string& text)
{
    std::string_view rest = text;
    const std::size_t lineEnd = rest.find('\n');
    off_t oldSize = 0;
    off_t from = 0;
    off_t newLength = 0;
    // A record of another file, or a half-written one, is no record.
    if (lineEnd == std::string_view::npos || rest.substr(0, lineEnd) != std::to_string(file.st_ino))
        return true;
    rest.remove_prefix(lineEnd + 1);
    if (!parseNumber(rest, ' ', oldSize) || !parseNumber(rest, ' ', from) || !parseNumber(rest, '\n', newLength)
        || from > oldSize || oldSize - from + newLength != static_cast<off_t>(rest.size()))
        return true;
    const std::string_view before = rest.substr(0, static_cast<std::size_t>(oldSize - from));
    const std::string_view next = rest.substr(before.size());
    std::string now;
    if (!readFrom(fd, from, now))
        return false;
    if (now == next || !leftByTheChange(now, before, next))
        return true;
    return writeAt(fd, before, from) && ftruncate(fd, oldSize) == 0 && fdatasync(fd) == 0;
}

// Settles the entry where it counts as a record of the file. False where one
// that counts cannot be settled. A record the file `named` is found no more
// once the file's attribute goes; one found by the file's identity would be
// applied again unless it goes itself.
bool settleEntry(int folder, const std::string& name, int fd, const struct stat& file, bool named)
{
    UniqueFd in(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // An entry this account may not read is no record, unless one that
    // counts, holds a change and cannot be settled from here.
    struct stat entry {};
    if (!in && errno == EACCES && fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0
        && entry.st_size > 0 && counts(entry, file))
        return false;
    if (!in)
        return errno == ENOENT || errno == ELOOP || errno == EACCES;
    if (!counts(in.get(), file))
        return true;
    std::string text;
    return readFrom(in.get(), 0, text) && applyRecord(fd, file, text) && (forget(folder, name) || named);
}

}

std::filesystem::path undoFolder()
{
    const char* folder = std::getenv("KIT_INI_UNDO_DIR");
    return folder && *folder == '/' ? folder : "/var/tmp";
}

bool undoRecordWaits(int fd, const struct stat& file)
{
    const ssize_t n = fgetxattr(fd, kMark, nullptr, 0);
    if (n >= 0 || !withoutAttributes())
        return n > 0;
    const UniqueFd folder = openFolder(file);
    if (!folder)
        return false;
    const auto records = recordsNamedAfter(folder.get(), file);
    return std::any_of(records.begin(), records.end(), [](const Entry& record) { return record.status.st_size > 0; });
}

bool settleUndoRecord(int fd, const struct stat& file)
{
    const std::optional<std::string> mark = markOf(fd);
    if (mark && mark->empty())
        return true;
    // The name is the attribute's, which any writer of the file may set:
    // only a plain name in the shared folder is looked at.
    const bool plain = !mark || (mark->starts_with(kPrefix) && mark->find('/') == std::string::npos);
    // A folder that is missing, or that others could move entries of, holds
    // no record that counts.
    const UniqueFd folder = plain ? openFolder(file) : UniqueFd();
    if (plain && !folder && errno != ENOENT && errno != EACCES)
        return false;
    if (folder) {
        const std::vector<Entry> records = mark ? std::vector {Entry {*mark, {}}} : recordsNamedAfter(folder.get(), file);
        for (const Entry& record : records) {
            if (!settleEntry(folder.get(), record.name, fd, file, mark.has_value()))
                return false;
        }
    }
    return unmark(fd);
}

std::optional<UndoRecord> UndoRecord::keep(int fd, const struct stat& file, off_t from, std::string_view oldBytes,
                                           std::string_view newBytes)
{
    // What the folder refuses is told apart from what the file does.
    const auto folderRefused = [] {
        noteUndoFolderFailure(errno);
        return std::nullopt;
    };
    const UniqueFd folder = openFolder(file);
    if (!folder)
        return folderRefused();
    // The file names the record before it is made, so that a writer killed
    // at any moment leaves nothing that the file's next access does not find.
    // A name that someone else holds is passed over.
    // Where the file's file system keeps no attribute, the name alone,
    // which begins with the file's identity, has the record found.
    std::string name;
    UniqueFd record;
    bool marked = true;
    for (int attempt = 0; attempt < 16 && !record; ++attempt) {
        name = newName(file);
        if (marked && fsetxattr(fd, kMark, name.data(), name.size(), 0) != 0) {
            if (!withoutAttributes())
                return std::nullopt;
            marked = false;
        }
        record = UniqueFd(::openat(folder.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!record && errno != EEXIST) {
            const int error = errno;
            unmark(fd);
            errno = error;
            return folderRefused();
        }
    }
    if (!record)
        return folderRefused();
    shareWithWritersOf(record.get(), file);
    const std::string head = header(file, from, oldBytes.size(), newBytes.size());
    const auto atOld = static_cast<off_t>(head.size());
    const auto atNew = atOld + static_cast<off_t>(oldBytes.size());
    const auto removed = [&] {
        const int error = errno;
        ::unlinkat(folder.get(), name.c_str(), 0);
        unmark(fd);
        errno = error;
    };
    // The record and its name reach the disk before the file's mark does,
    // and that before a byte of the file changes.
    if (!writeAt(record.get(), head, 0) || !writeAt(record.get(), oldBytes, atOld)
        || !writeAt(record.get(), newBytes, atNew) || fdatasync(record.get()) != 0 || fsync(folder.get()) != 0) {
        removed();
        return folderRefused();
    }
    if (fsync(fd) != 0) {
        removed();
        return std::nullopt;
    }
    return UndoRecord(fd, name);
}

void UndoRecord::drop()
{
    // The change reaches the disk before its record goes, and the record
    // goes before the file stops naming it: a kill in between leaves no
    // record that nothing names.
    if (fdatasync(fd_) != 0 || (::unlink((undoFolder() / name_).c_str()) != 0 && errno != ENOENT))
        return;
    unmark(fd_);
}

}
