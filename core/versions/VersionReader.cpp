/*
 * Reads a tool file's product version. A file whose folder is not configured gets the no-version
 * report and empty text, and is never looked up.
 */
#include "core/versions/VersionReader.h"

#include "core/helpers/GetProductVersion.h"
#include "core/paths/ToolFolder.h"

namespace quilmar {

FileVersionReader::FileVersionReader(kit::Prompter& prompter, const kit::PathMapper& paths)
    : prompter_(prompter)
    , paths_(paths)
{
}

QString FileVersionReader::productVersion(const ToolPath& file)
{
    if (!file.configured) {
        reportNoVersionInfo(prompter_, file.path);
        return {};
    }
    return GetProductVersion(prompter_, paths_, file.path);
}

}
