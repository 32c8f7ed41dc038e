#pragma once

#include "core/state/Settings.h"

#include <QString>

#include <array>

namespace quilmar {

// One row of the path settings: the file whose folder the row holds (also
// its key in quilmar.ini) and the per-user flag that says whether the tool is
// installed. A spare row has no file; a row of section TOOL has no flag.
struct PathRow {
    QString file;
    const Setting* flag = nullptr;
};

inline constexpr int pathRowCount = 12;

// The rows of section "APP" or "TOOL" (any other section: every row spare).
std::array<PathRow, pathRowCount> pathRows(const QString& section);

// A folder text cut back to its parent: up to and including its last "\"
// from the fourth character on, else its first three characters (a drive
// root such as "C:\").
QString parentFolderText(const QString& text);

}
