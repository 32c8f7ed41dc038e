#pragma once

#include <QString>

namespace quilmar {

// The path, LF CR and "kann nicht geöffnet werden.": how the program says
// that a file it needs is not there.
QString cannotOpenText(const QString& path);

}
