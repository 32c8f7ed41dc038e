/*
 * Keeps up to 16 parsed INI snapshots by key, most recently used first. open returns the cached
 * snapshot without reading when a file held through keep still has the same device, inode, size
 * and times. When only the same file grew, it resumes parsing at the old end; otherwise it reads
 * and parses the whole file. keep must follow open for the entry to be reused, and forget drops
 * it.
 */
#include "platform/ini/IniCache.h"

#include <optional>

namespace kit::ini {

namespace {

constexpr std::size_t kCapacity = 16;

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool unchanged(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim);
}

// Another writer's appends: the old text is still the file's beginning, and
// ended with a whole line, so only the new lines need parsing.
bool grewBehind(const Snapshot& old, const std::string& text)
{
    const std::size_t oldSize = old.text.size();
    return oldSize > 0 && text.size() > oldSize && !old.layout.endsOpen()
        && text.compare(0, oldSize, old.text, 0, oldSize) == 0;
}

}

std::list<IniCache::Entry>::iterator IniCache::find(const std::string& key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key == key)
            return it;
    }
    return entries_.end();
}

Snapshot* IniCache::open(const std::string& key, const LockedIni& file)
{
    auto it = find(key);
    std::optional<Snapshot> previous;
    if (it != entries_.end()) {
        // Moving the list node keeps the returned snapshot's address; only forget, eviction or a
        // failed read invalidate it.
        entries_.splice(entries_.begin(), entries_, it);
        if (it->file && unchanged(it->status, file.status()))
            return &it->snapshot;
        if (it->file && it->status.st_ino == file.status().st_ino && it->status.st_dev == file.status().st_dev)
            previous = std::move(it->snapshot);
        // The held descriptor is dropped here, so the entry counts as unchecked until keep stores
        // a new one.
        it->file = UniqueFd();
    } else {
        if (entries_.size() >= kCapacity)
            entries_.pop_back();
        entries_.push_front(Entry{key, {}, UniqueFd(), {}});
        it = entries_.begin();
    }
    if (!file.readAll(it->snapshot.text)) {
        entries_.erase(it);
        return nullptr;
    }
    // Old text "a=1\n" grown to "a=1\nb=2\n" is parsed from offset 4 on.
    if (previous && grewBehind(*previous, it->snapshot.text)) {
        it->snapshot.layout = std::move(previous->layout);
        it->snapshot.layout.parseFrom(it->snapshot.text, previous->text.size());
    } else {
        it->snapshot.layout = IniLayout(it->snapshot.text);
    }
    return &it->snapshot;
}

void IniCache::keep(const std::string& key, LockedIni& file)
{
    const auto it = find(key);
    if (it == entries_.end())
        return;
    it->status = file.status();
    it->file = file.release();
}

void IniCache::forget(const std::string& key)
{
    const auto it = find(key);
    if (it != entries_.end())
        entries_.erase(it);
}

}
