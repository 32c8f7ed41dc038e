#pragma once

#include "platform/paths/PathMapper.h"

#include <QString>

#include <filesystem>

namespace kit {

// True when the path (Windows form) names a file that can be opened for
// reading. A folder, a missing or unreadable file and an empty path are false.
bool FileExists(const kit::PathMapper& paths, const QString& path);
// The same for a native path, for a caller that has mapped it already.
bool nativeFileExists(const std::filesystem::path& native);

}
