#include "core/register/UserRegister.h"

#include "core/paths/ToolFolder.h"
#include "platform/ini/IniFile.h"
#include "platform/text/QtWindows1252.h"

using namespace Qt::StringLiterals;

using kit::text::fromWindows1252;
using kit::text::toWindows1252;

namespace quilmar {

UserRegister::UserRegister(ToolFolderTable& tools, const kit::PathMapper& paths, kit::PathProbe& probe)
    : tools_(tools)
    , paths_(paths)
    , probe_(probe)
{
}

QStringList UserRegister::userNames()
{
    const std::filesystem::path file = reachableFile();
    if (file.empty())
        return {};
    QStringList users;
    for (const std::string& name : kit::ini::sectionNames(file)) {
        if (!name.empty())
            users.append(fromWindows1252(name));
    }
    return users;
}

void UserRegister::writeSection(const QString& userName, const Keys& keys)
{
    const std::filesystem::path file = reachableFile();
    if (file.empty())
        return;
    for (const auto& [key, value] : keys)
        kit::ini::write(file, toWindows1252(userName), toWindows1252(key), toWindows1252(value));
}

void UserRegister::removeSection(const QString& userName)
{
    const std::filesystem::path file = reachableFile();
    if (file.empty() || userName.isEmpty())
        return;
    kit::ini::deleteSection(file, toWindows1252(userName));
}

std::filesystem::path UserRegister::reachableFile()
{
    const ToolPath users = tools_.tool(u"WfxUser.dat"_s);
    if (!users.configured)
        return {};
    std::filesystem::path file = paths_.toNative(users.path.toStdString());
    if (file.empty() || !probe_.answers(file))
        return {};
    return file;
}

}
