#include "core/register/UserRegister.h"

#include "core/paths/ToolFolder.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/WriteFailure.h"
#include "platform/text/QtWindows1252.h"

using namespace Qt::StringLiterals;

using kit::text::fromWindows1252;
using kit::text::toWindows1252;

namespace quilmar {

namespace {
const QString registerFile = u"WfxUser.dat"_s;
}

UserRegister::UserRegister(ToolFolderTable& tools, const kit::PathMapper& paths, kit::PathProbe& probe,
                           kit::Prompter& prompter)
    : tools_(tools)
    , paths_(paths)
    , probe_(probe)
    , refusals_(prompter)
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
    const QString shown = tools_.tool(registerFile).path;
    for (const auto& [key, value] : keys) {
        if (!kit::ini::write(file, toWindows1252(userName), toWindows1252(key), toWindows1252(value)))
            refusals_.report(u"Schreib fehler"_s, u"Write error"_s,
                             shown + u" Section: ["_s + userName + u"] Entry: "_s + key, shown, kit::ini::lastWriteFailure());
    }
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
    const ToolPath users = tools_.tool(registerFile);
    if (!users.configured)
        return {};
    std::filesystem::path file = paths_.toNative(users.path.toStdString());
    if (file.empty() || !probe_.answers(file))
        return {};
    return file;
}

}
