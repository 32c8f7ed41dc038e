/*
 * Builds a path below the flash tool's root from the tool-folder table's entry for the ini key.
 */
#include "tools/testkeys/KeyFile.h"

#include "core/paths/ToolFileNames.h"

using namespace Qt::StringLiterals;

namespace quilmar {

ToolPath flashToolRootFile(const ToolFolderTable& tools, const QString& below)
{
    const ToolPath ini = tools.app(toolfile::FlashIniKey);
    // Capped at the folder's size, so a folder shorter than four characters becomes empty.
    const QString root = ini.folder.chopped(std::min<qsizetype>(4, ini.folder.size()));
    return {root, root + below, ini.configured};
}

}
