#include "core/register/UserRegister.h"

#include "core/paths/ToolFolder.h"
#include "core/text/FileText.h"
#include "platform/ini/IniFile.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr std::size_t sectionNameBuffer = 255;

}

std::vector<std::string> namesInBuffer(const std::vector<std::string>& names, std::size_t size)
{
    std::size_t total = 1;
    for (const std::string& name : names)
        total += name.size() + 1;
    if (total <= size)
        return names;
    std::vector<std::string> fitting;
    std::size_t used = 0;
    for (const std::string& name : names) {
        used += name.size() + 1;
        if (used + 2 > size)
            break;
        fitting.push_back(name);
    }
    return fitting;
}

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
    for (const std::string& name : namesInBuffer(kit::ini::sectionNames(file), sectionNameBuffer))
        users.append(fromFileText(name));
    return users;
}

void UserRegister::writeSection(const QString& userName, const Keys& keys)
{
    const std::filesystem::path file = reachableFile();
    if (file.empty())
        return;
    for (const auto& [key, value] : keys)
        kit::ini::write(file, toFileText(userName), toFileText(key), toFileText(value));
}

void UserRegister::removeSection(const QString& userName)
{
    const std::filesystem::path file = reachableFile();
    if (file.empty() || userName.isEmpty())
        return;
    kit::ini::deleteSection(file, toFileText(userName));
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
