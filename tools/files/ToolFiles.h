#pragma once

#include "core/paths/ToolFolder.h"

#include <QString>

#include <cstdint>

namespace kit {
class IniAccess;
class PathMapper;
class Prompter;
}

namespace quilmar {

// The suite's tool files as the tool-folder table gives them, read and written
// through ReadIni and WriteIni with their checks, boxes and trace lines. A
// file whose folder the table does not give is never looked for at the
// drive's root: it does not exist, reads as empty, and a write to it shows
// that it cannot be opened.
class ToolFiles {
public:
    ToolFiles(kit::IniAccess& ini, kit::Prompter& prompter, const kit::PathMapper& paths);

    bool exists(const ToolPath& file) const;
    QString read(const ToolPath& file, const QString& section, const QString& key);
    // Non-zero when the value was written.
    std::int16_t write(const ToolPath& file, const QString& section, const QString& key, const QString& value);

    // The path, LF CR, "kann nicht geöffnet werden." (OK only, no icon).
    void reportCannotOpen(const QString& path);

private:
    kit::IniAccess& ini_;
    kit::Prompter& prompter_;
    const kit::PathMapper& paths_;
};

}
