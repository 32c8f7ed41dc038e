/*
 * Reads and writes remote-mode settings in REMOTE.INI, whose path file() derives on each call from
 * the runtime INI's entry in the tool-folder table. Each member returns empty or does nothing when
 * that entry is not configured. Values go through the shared INI access, while section names are
 * read directly from the file at its native path.
 */
#include "interface/remote/RemoteModeFile.h"

#include "common/ini/IniAccess.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/PathMapper.h"
#include "platform/text/QtWindows1252.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar {

RemoteModeFile::RemoteModeFile(const kit::PathMapper& paths, kit::IniAccess& ini, ToolFolderTable& tools)
    : paths_(paths)
    , ini_(ini)
    , tools_(tools)
{
}

QStringList RemoteModeFile::modes() const
{
    const ToolPath remoteIni = file();
    if (!remoteIni.configured)
        return {};
    QStringList modes;
    // Section names arrive as Windows-1252 bytes and are converted to Unicode; empty names are
    // skipped.
    for (const std::string& name : kit::ini::sectionNames(paths_.toNative(remoteIni.path.toStdString()))) {
        if (!name.empty())
            modes += kit::text::fromWindows1252(name);
    }
    return modes;
}

QString RemoteModeFile::read(const QString& mode, const QString& key)
{
    const ToolPath remoteIni = file();
    // An unconfigured runtime INI yields an empty value, the same as a missing key.
    return remoteIni.configured ? ini_.ReadIni(mode, key, remoteIni.path) : QString();
}

void RemoteModeFile::write(const QString& mode, const QString& key, const QString& value)
{
    const ToolPath remoteIni = file();
    if (!remoteIni.configured)
        return;
    // A mode such as "A]B" or "A=B" cannot stand as a section name, so it goes to refuseSection
    // instead of being written.
    if (isPlainName(mode))
        ini_.WriteIni(mode, key, value, remoteIni.path);
    else
        ini_.refuseSection(mode, key, remoteIni.path);
}

ToolPath RemoteModeFile::file() const
{
    return tools_.app(toolfile::RuntimeIniKey, toolfile::RuntimeIniName).beside(u"REMOTE.INI"_s);
}

bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        // Line breaks and tabs fall under Other_Control, so "Mode 1" passes while a name with a
        // line break fails.
        return c == u']' || c == u'=' || c.category() == QChar::Other_Control;
    });
}

}
