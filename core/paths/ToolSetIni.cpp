/*
 * Uses the tool set INI's own APP entry when it is configured, else that file name in the runtime
 * INI's folder.
 */
#include "core/paths/ToolSetIni.h"

#include "core/paths/ToolFileNames.h"

using namespace Qt::StringLiterals;

namespace quilmar {

ToolPath toolSetIni(const ToolFolderTable& tools)
{
    const ToolPath own = tools.app(toolfile::ToolSetIniKey, toolfile::ToolSetIniName);
    if (own.configured)
        return own;
    // If the runtime INI's entry is missing too, the result stays unconfigured.
    return tools.app(toolfile::RuntimeIniKey, toolfile::RuntimeIniName).beside(toolfile::ToolSetIniName);
}

}
