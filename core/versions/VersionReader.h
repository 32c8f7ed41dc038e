#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>

namespace quilmar {

struct ToolPath;

// Finds the product version of a tool's program or library ("7.3.0.12"), or
// empty text after telling the user that none was found.
class VersionReader {
public:
    virtual ~VersionReader() = default;
    virtual QString productVersion(const ToolPath& file) = 0;
};

// Reads the file's product version (GetProductVersion: a Windows version
// resource, or the version section of a native file). A file whose folder
// the tool-folder table does not give is not looked for in the drive's root:
// it has no version information.
class FileVersionReader : public VersionReader {
public:
    FileVersionReader(kit::Prompter& prompter, const kit::PathMapper& paths);
    QString productVersion(const ToolPath& file) override;

private:
    kit::Prompter& prompter_;
    const kit::PathMapper& paths_;
};

}
