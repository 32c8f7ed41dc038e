/*
 * Reads and writes the user register WfxUser.dat through its TOOL entry in the tool-folder table.
 * Each call looks up the path again and maps it to a native path. It then probes the path, so an
 * unconfigured or silent register reads as no users and takes no writes. Failed writes go to the
 * refusal reporter. A section that cannot be removed throws.
 */
#include "core/register/UserRegister.h"

#include "core/paths/ToolFolder.h"
#include "platform/error/AppError.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/WriteFailure.h"
#include "platform/text/QtWindows1252.h"

using namespace Qt::StringLiterals;

using kit::text::fromWindows1252;
using kit::text::toWindows1252;

namespace quilmar {

namespace {

// An empty path stands for an unreachable register. Empty section names are skipped, and the rest
// are decoded from Windows-1252.
QStringList namesIn(const std::filesystem::path& file)
{
    if (file.empty())
        return {};
    QStringList users;
    for (const std::string& name : kit::ini::sectionNames(file)) {
        if (!name.empty())
            users.append(fromWindows1252(name));
    }
    return users;
}

}

UserRegister::UserRegister(ToolFolderTable& tools, const kit::PathMapper& paths, kit::PathProbe& probe,
                           kit::WriteRefusals& refusals)
    : tools_(tools)
    , paths_(paths)
    , probe_(probe)
    , refusals_(refusals)
{
}

QStringList UserRegister::userNames()
{
    return namesIn(reachableFile(registerPath()));
}

void UserRegister::writeSection(const QString& userName, const Keys& keys)
{
    const ToolPath users = registerPath();
    const std::filesystem::path file = reachableFile(users);
    // An unreachable register takes no writes and reports nothing.
    if (file.empty())
        return;
    for (const auto& [key, value] : keys) {
        // A failed key is reported with the register's path and the last write failure, and the
        // remaining keys are still tried.
        if (!kit::ini::write(file, toWindows1252(userName), toWindows1252(key), toWindows1252(value)))
            refusals_.refusedKey(userName, key, users.path, kit::ini::lastWriteFailure());
    }
}

void UserRegister::removeSection(const QString& userName)
{
    const ToolPath users = registerPath();
    const std::filesystem::path file = reachableFile(users);
    // An unreachable register or an empty user name leaves the file as it is.
    if (file.empty() || userName.isEmpty())
        return;
    // Nothing removed is no failure while the user has no section.
    if (kit::ini::deleteSection(file, toWindows1252(userName)) || !namesIn(file).contains(userName, Qt::CaseInsensitive))
        return;
    throw kit::AppError {75, u"Der Eintrag im Benutzerregister konnte nicht entfernt werden: "_s + users.path};
}

ToolPath UserRegister::registerPath()
{
    return tools_.tool(u"WfxUser.dat"_s);
}

std::filesystem::path UserRegister::reachableFile(const ToolPath& users)
{
    if (!users.configured)
        return {};
    std::filesystem::path file = paths_.toNative(users.path.toStdString());
    // The file is used only when mapping gives a native path and the probe reports that the path
    // answers.
    if (file.empty() || !probe_.answers(file))
        return {};
    return file;
}

}
