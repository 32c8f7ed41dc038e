/*
 * Checks that a path names a regular file by opening it read-only and testing the open descriptor
 * with fstat. The Windows-form variant maps the path first.
 */
#include "common/helpers/FileExists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

bool FileExists(const kit::PathMapper& paths, const QString& path)
{
    return !path.isEmpty() && nativeFileExists(paths.toNative(path.toStdString()));
}

bool nativeFileExists(const std::filesystem::path& native)
{
    // Non-blocking so that a named pipe cannot hang the check.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // A folder can be opened read-only too; S_ISREG rejects it.
    const bool isFile = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return isFile;
}

}
