#pragma once

#include "common/ini/WriteRefusals.h"
#include "platform/paths/PathMapper.h"
#include "platform/reach/PathProbe.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quilmar {

class ToolFolderTable;
struct ToolPath;

// The shared user register WfxUser.dat (folder from [TOOL] of the tool-folder
// table): one section per running Quilmar, named by its Windows user. Every
// workstation writes only its own section. A register whose folder the table
// does not give, or whose share does not answer in time, is left alone and
// reads as empty.
class UserRegister {
public:
    using Keys = std::vector<std::pair<QString, QString>>;

    // Refused writes go to the program's reporter (IniAccess::refusals).
    UserRegister(ToolFolderTable& tools, const kit::PathMapper& paths, kit::PathProbe& probe, kit::WriteRefusals& refusals);

    // Every user name in the register, in file order; however many colleagues
    // are registered, none is dropped.
    QStringList userNames();

    // Writes the keys into the user's section, one profile write each, in
    // order. A register that refuses them is reported as a refused INI write
    // is, once per command and file.
    void writeSection(const QString& userName, const Keys& keys);

    // Takes the user out of the register; other users' sections stay. A
    // section that stays (the file cannot be written) throws an AppError
    // naming the register file, so that colleagues do not see a user who has
    // gone without a word.
    void removeSection(const QString& userName);

private:
    // The native path of the register when it is configured and answers.
    std::filesystem::path reachableFile(const ToolPath& users);

    ToolPath registerPath();

    ToolFolderTable& tools_;
    const kit::PathMapper& paths_;
    kit::PathProbe& probe_;
    kit::WriteRefusals& refusals_;
};

}
