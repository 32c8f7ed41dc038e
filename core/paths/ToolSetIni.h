#pragma once

#include "core/paths/ToolFolder.h"

namespace quilmar {

// The tool set's rigbox32.ini, for reading and for writing: its own entry of
// the tool-folder table, else the file beside the runtime INI.
ToolPath toolSetIni(const ToolFolderTable& tools);

}
