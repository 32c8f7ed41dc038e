/*
 * Builds the path of the Omitec configurator from the runtime folder and tells whether that path
 * may be started.
 */
#include "interface/extras/OmitecConfigurator.h"

#include "common/helpers/FileExists.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString program = u"HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s;

}

QString omitecConfigurator(const QString& runtimeFolder)
{
    const qsizetype bin = runtimeFolder.indexOf(u"\\BIN"_s, 0, Qt::CaseInsensitive);
    return runtimeFolder.left(bin < 0 ? 0 : bin + 1) + program;
}

QString omitecConfigurator(const ToolFolderTable& tools)
{
    return omitecConfigurator(tools.app(toolfile::RuntimeIniKey).folder);
}

bool omitecConfiguratorFound(const kit::PathMapper& paths, const QString& path)
{
    // The configurator path equals the bare relative path exactly when no \BIN was found, so that
    // case counts as not found.
    return path != program && kit::FileExists(paths, path);
}

}
