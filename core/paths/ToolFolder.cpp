/*
 * Resolves where tool and data files live, using the APP and TOOL sections of quilmar.ini in the
 * program folder. app and tool differ only in the section they pass to lookup. lookup reads the
 * folder from the table again on every call and joins it with the file name. beside reuses a
 * result's folder and configured state for another file.
 */
#include "core/paths/ToolFolder.h"

#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

ToolPath ToolPath::beside(const QString& fileName) const
{
    return {folder, kit::joinPath(folder, fileName), configured};
}

ToolFolderTable::ToolFolderTable(kit::IniAccess& ini, QString programFolder)
    : ini_(ini)
    , programFolder_(std::move(programFolder))
{
}

QString ToolFolderTable::tableFile() const
{
    return kit::joinPath(programFolder_, u"quilmar.ini"_s);
}

ToolPath ToolFolderTable::app(const QString& key, const QString& fileName) const
{
    return lookup(u"APP"_s, key, fileName);
}

ToolPath ToolFolderTable::tool(const QString& key, const QString& fileName) const
{
    return lookup(u"TOOL"_s, key, fileName);
}

ToolPath ToolFolderTable::lookup(const QString& section, const QString& key, const QString& fileName) const
{
    // Example: app("BRAX.EXE") reads key BRAX.EXE and names the file BRAX.EXE as well.
    const QString name = fileName.isEmpty() ? key : fileName;
    const QString folder = ini_.ReadIni(section, key, tableFile());
    // An empty or absent entry gives an unconfigured path with no folder.
    if (folder.isEmpty())
        return {QString(), u'\\' + name, false};
    return {folder, kit::joinPath(folder, name), true};
}

}
