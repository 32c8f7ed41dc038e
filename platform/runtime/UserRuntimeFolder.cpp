/*
 * Finds or makes the per-user runtime folder, and accepts it only after an lstat check, so a link,
 * a file or a folder owned by someone else is refused.
 */
#include "platform/runtime/UserRuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace kit {

namespace {

bool isOurFolder(const std::filesystem::path& folder)
{
    struct stat info{};
    // lstat does not follow links. The 077 mask refuses any group or other bits: 0700 passes, 0755
    // fails.
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 077) == 0;
}

}

std::optional<std::filesystem::path> userRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative or empty value counts as unset; a set one that fails the check gives nothing,
    // without trying /tmp.
    if (runtime && *runtime == '/') {
        if (isOurFolder(runtime))
            return std::filesystem::path(runtime);
        return std::nullopt;
    }
    const std::filesystem::path folder = "/tmp/corvane-kit-" + std::to_string(geteuid());
    // EEXIST is let through because the check below decides whether the existing folder is ours.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    if (!isOurFolder(folder))
        return std::nullopt;
    return folder;
}

}
