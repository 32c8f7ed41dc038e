#include "platform/ini/WriteAccess.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace kit::ini {

namespace {

bool inGroup(uid_t account, gid_t group)
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    std::vector<gid_t> groups(64);
    for (;;) {
        int count = static_cast<int>(groups.size());
        if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
            groups.resize(static_cast<std::size_t>(count));
            break;
        }
        if (count <= static_cast<int>(groups.size()))
            return false;
        groups.resize(static_cast<std::size_t>(count));
    }
    for (const gid_t g : groups) {
        if (g == group)
            return true;
    }
    return false;
}

constexpr mode_t kWrite = 0222;
constexpr mode_t kReadWrite = 0666;

// Every account may do to the file what the bits (for owner, group and
// others alike) allow.
bool everyoneMay(const struct stat& file, mode_t bits)
{
    return (file.st_mode & bits) == bits;
}

// Every member of the group may do it: as the file's owner or its group.
bool groupMay(gid_t group, const struct stat& file, mode_t bits)
{
    return everyoneMay(file, bits) || (group == file.st_gid && (file.st_mode & bits & 0770) == (bits & 0770));
}

}

bool mayWrite(uid_t account, const struct stat& file)
{
    if (account == 0)
        return (file.st_mode & 0222) != 0;
    if (account == file.st_uid)
        return (file.st_mode & S_IWUSR) != 0;
    const bool group = (file.st_mode & S_IWGRP) != 0;
    const bool others = (file.st_mode & S_IWOTH) != 0;
    // The group's bit decides only for members, and only where it differs.
    if (group != others && inGroup(account, file.st_gid))
        return group;
    return others;
}

bool onlyWritersOf(const struct stat& file, const struct stat& entry)
{
    return mayWrite(entry.st_uid, file) && ((entry.st_mode & S_IWGRP) == 0 || groupMay(entry.st_gid, file, kWrite))
        && ((entry.st_mode & S_IWOTH) == 0 || everyoneMay(file, kWrite));
}

bool onlyWritersMoveEntries(const struct stat& file, const struct stat& folder)
{
    // A sticky folder lets only an entry's owner and the folder's owner move
    // the entry.
    const bool closed = (folder.st_mode & S_ISVTX) != 0 || (folder.st_mode & 022) == 0;
    return closed && mayWrite(folder.st_uid, file);
}

mode_t permissionsOfReadersAndWritersOf(const struct stat& file, const struct stat& entry)
{
    mode_t mode = 0600;
    if (groupMay(entry.st_gid, file, kReadWrite))
        mode |= 0060;
    if (everyoneMay(file, kReadWrite))
        mode |= 0006;
    return mode;
}

}
