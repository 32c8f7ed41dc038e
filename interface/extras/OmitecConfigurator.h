#pragma once

#include "platform/paths/PathMapper.h"

#include <QString>

namespace quilmar {

class ToolFolderTable;

// The card maker's configurator lies beside the runtime: the runtime's folder
// up to the "\" in front of its first "\BIN" (letters in any case), then the
// driver folder. Without a "\BIN" the path has no folder.
QString omitecConfigurator(const QString& runtimeFolder);

// The configurator beside the runtime that the tool-folder table names.
QString omitecConfigurator(const ToolFolderTable& tools);

// A path without a folder would be looked for in whatever folder the program
// happens to run in; it counts as not found.
bool omitecConfiguratorFound(const kit::PathMapper& paths, const QString& program);

}
