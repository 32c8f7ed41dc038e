#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>

namespace quilmar {

// The product version of a program or library file as four unsigned numbers
// joined by "." (for example "7.3.0.12"). A file without version information
// is reported in a message box and yields empty text; version information
// without a valid fixed part yields empty text without a message.
QString GetProductVersion(kit::Prompter& prompter, const kit::PathMapper& paths, const QString& file);

// The box of a file without version information.
void reportNoVersionInfo(kit::Prompter& prompter, const QString& file);

}
