#include "platform/ini/IniCache.h"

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
    if (it != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, it);
        if (it->file && unchanged(it->status, file.status()))
            return &it->snapshot;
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
    it->snapshot.layout = IniLayout(it->snapshot.text);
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
