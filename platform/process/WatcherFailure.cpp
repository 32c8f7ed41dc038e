/*
 * Builds the error for a watcher program that cannot be run, telling apart a file that is there
 * but not executable from one that is missing.
 */
#include "platform/process/WatcherFailure.h"

#include "platform/paths/PathMapper.h"

using namespace Qt::StringLiterals;

namespace kit {

AppError watcherUnusable(const std::filesystem::path& watcher)
{
    std::error_code error;
    // A failed check, such as a folder that cannot be searched, reports false and so counts as
    // missing.
    const bool there = std::filesystem::exists(watcher, error);
    return {watcherUnusableNumber,
            u"Das Programm "_s + QString::fromStdString(escapedFileName(watcher.filename().string()))
                + u", über das jedes Programm gestartet wird, "_s + (there ? u"ist nicht ausführbar: "_s : u"fehlt: "_s)
                + QString::fromStdString(escapedFileName(watcher.string()))};
}

}
