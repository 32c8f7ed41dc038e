#pragma once

#include <QString>
#include <QStringList>

namespace kit {
class IniAccess;
class PathMapper;
}

namespace quilmar {

class ToolFolderTable;
struct ToolPath;

// REMOTE.INI beside the runtime INI: one section per remote mode, with the
// mode's host (RemoteHost), port (Port) and description (qm_info). The file
// is looked up anew through the tool-folder table at every access; without
// a folder for the runtime INI it counts as missing.
class RemoteModeFile {
public:
    RemoteModeFile(const kit::PathMapper& paths, kit::IniAccess& ini, ToolFolderTable& tools);

    // The section names, whole, in file order, each once, none empty.
    QStringList modes() const;

    QString read(const QString& mode, const QString& key);
    // Writes only under a plain mode name (see isPlainName); any other, and
    // a missing file, is reported by the INI access.
    void write(const QString& mode, const QString& key, const QString& value);

private:
    ToolPath file() const;

    const kit::PathMapper& paths_;
    kit::IniAccess& ini_;
    ToolFolderTable& tools_;
};

// A name that can be a section or key of an INI file as it stands: not
// empty, without "]", "=", line breaks or other control characters.
bool isPlainName(const QString& name);

}
