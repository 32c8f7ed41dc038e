#include "platform/ini/UndoRecord.h"

#include "platform/ini/LockedIni.h"
#include "platform/runtime/UserRuntimeFolder.h"

#include <cerrno>
#include <charconv>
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

std::filesystem::path draftOf(const std::filesystem::path& record)
{
    std::filesystem::path draft = record;
    draft += ".new";
    return draft;
}
}

std::optional<std::filesystem::path> undoRecordFor(const struct stat& file)
{
    const auto folder = userRuntimeFolder();
    if (!folder)
        return std::nullopt;
    return *folder / ("ini-undo-" + std::to_string(file.st_dev) + "-" + std::to_string(file.st_ino));
}

bool keepUndoRecord(const std::filesystem::path& record, const std::filesystem::path& file, off_t oldSize, off_t from,
                    std::string_view oldBytes, std::string_view newBytes)
{
    const std::filesystem::path draft = draftOf(record);
    const std::string head = header(file, oldSize, from, newBytes.size());
    {
        const auto atOld = static_cast<off_t>(head.size());
        const auto atNew = atOld + static_cast<off_t>(oldBytes.size());
        UniqueFd fd(::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd || !writeAt(fd.get(), head, 0) || !writeAt(fd.get(), oldBytes, atOld)
            || !writeAt(fd.get(), newBytes, atNew)) {
            const int error = errno;
            ::unlink(draft.c_str());
            errno = error;
            return false;
        }
    }
    return ::rename(draft.c_str(), record.c_str()) == 0;
}

bool undoInterruptedChange(const std::filesystem::path& record, const std::filesystem::path& file, int fd)
{
    dropUndoDraft(record);
    UniqueFd in(::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!in)
        return errno == ENOENT;
    std::string text;
    if (!readFrom(in.get(), 0, text))
        return false;
    std::string_view rest = text;
    const std::size_t lineEnd = rest.find('\n');
    off_t oldSize = 0;
    off_t from = 0;
    off_t newLength = 0;
    // A record of another file under a reused identity is no record of this one.
    if (lineEnd == std::string_view::npos || rest.substr(0, lineEnd) != file.string()) {
        dropUndoRecord(record);
        return true;
    }
    rest.remove_prefix(lineEnd + 1);
    if (!parseNumber(rest, ' ', oldSize) || !parseNumber(rest, ' ', from) || !parseNumber(rest, '\n', newLength)
        || from > oldSize || oldSize - from + newLength != static_cast<off_t>(rest.size())) {
        dropUndoRecord(record);
        return true;
    }
    const std::string_view before = rest.substr(0, static_cast<std::size_t>(oldSize - from));
    const std::string_view next = rest.substr(before.size());
    std::string now;
    if (!readFrom(fd, from, now))
        return false;
    if (now != next && partlyOverwritten(now, before, next)
        && (!writeAt(fd, before, from) || ftruncate(fd, oldSize) != 0))
        return false;
    dropUndoRecord(record);
    return true;
}

void dropUndoDraft(const std::filesystem::path& record)
{
    ::unlink(draftOf(record).c_str());
}

void dropUndoRecord(const std::filesystem::path& record)
{
    ::unlink(record.c_str());
}

}
