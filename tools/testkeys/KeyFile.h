#pragma once

#include "core/paths/ToolFolder.h"

#include <QString>

namespace quilmar {

// A file below the flash tool's root: the folder that the tool-folder table
// gives for sparlint.ini without its last four characters (the folder above
// the tool's BIN folder), then the path below it ("\DATA\GDATEN\sgidc.as2").
// Without a table entry the file is not configured and counts as missing.
ToolPath flashToolRootFile(const ToolFolderTable& tools, const QString& below);

}
