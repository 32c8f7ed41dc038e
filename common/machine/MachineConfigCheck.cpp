#include "common/machine/MachineConfigCheck.h"

#include "platform/machine/MachineConfig.h"

using namespace Qt::StringLiterals;

namespace kit {

namespace {

// The message that names the file, or empty text.
QString machineConfigProblem(const PathMapper& paths)
{
    QString problem;
    switch (machineConfigFileState()) {
    case MachineConfigFile::Missing:
        problem = u"Die Maschinenkonfiguration wurde nicht gefunden."_s;
        break;
    case MachineConfigFile::Unreadable:
        problem = u"Die Maschinenkonfiguration kann nicht gelesen werden."_s;
        break;
    case MachineConfigFile::Readable:
        if (!paths.toNative("C:\\").empty())
            return {};
        problem = u"Die Maschinenkonfiguration nennt keinen Ordner für das Laufwerk C:."_s;
        break;
    }
    return QString::fromStdString(machineConfigFile().string()) + u"\n\r"_s + problem;
}

}

void reportMachineConfig(Prompter& prompter, const PathMapper& paths)
{
    if (const QString problem = machineConfigProblem(paths); !problem.isEmpty())
        prompter.message(problem, BoxStyle::OkOnly + BoxStyle::Critical, {});
}

}
