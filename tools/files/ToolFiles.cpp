/*
 * Every method checks the path's configured flag before the path reaches FileExists, ReadIni or
 * WriteIni. The prompter is used only for the cannot-open box.
 */
#include "tools/files/ToolFiles.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "platform/prompt/Prompter.h"

using namespace Qt::StringLiterals;

namespace quilmar {

ToolFiles::ToolFiles(kit::IniAccess& ini, kit::Prompter& prompter, const kit::PathMapper& paths)
    : ini_(ini)
    , prompter_(prompter)
    , paths_(paths)
{
}

bool ToolFiles::exists(const ToolPath& file) const
{
    return file.configured && kit::FileExists(paths_, file.path);
}

QString ToolFiles::read(const ToolPath& file, const QString& section, const QString& key)
{
    return file.configured ? ini_.ReadIni(section, key, file.path) : QString();
}

std::int16_t ToolFiles::write(const ToolPath& file, const QString& section, const QString& key, const QString& value)
{
    if (!file.configured) {
        reportCannotOpen(file.path);
        // An unconfigured write shows its box here and returns 0, which callers read as nothing
        // written.
        return 0;
    }
    return ini_.WriteIni(section, key, value, file.path);
}

void ToolFiles::reportCannotOpen(const QString& path)
{
    prompter_.message(path + u"\n\rkann nicht geöffnet werden."_s, kit::BoxStyle::OkOnly, QString());
}

}
