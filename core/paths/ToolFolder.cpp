#include "core/paths/ToolFolder.h"

#include "core/ini/IniAccess.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

ToolPath ToolPath::beside(const QString& fileName) const
{
    return {folder, joinPath(folder, fileName), configured};
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder + name;
    return folder + u'\\' + name;
}

ToolFolderTable::ToolFolderTable(IniAccess& ini, QString programFolder)
    : ini_(ini)
    , programFolder_(std::move(programFolder))
{
}

QString ToolFolderTable::tableFile() const
{
    return joinPath(programFolder_, u"quilmar.ini"_s);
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
    const QString name = fileName.isEmpty() ? key : fileName;
    const QString folder = ini_.ReadIni(section, key, tableFile());
    if (folder.isEmpty())
        return {QString(), u'\\' + name, false};
    return {folder, joinPath(folder, name), true};
}

}
