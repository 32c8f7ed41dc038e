/*
 * Checks whether the machine configuration can serve drive C: and, when it cannot, shows one
 * critical box naming the configuration file and the problem. The file's state is checked first.
 * Only a readable file is then asked for the native folder of C:\, which must map to a non-empty
 * path and exist as a directory.
 */
#include "common/machine/MachineConfigCheck.h"

#include "platform/machine/MachineConfig.h"

#include <filesystem>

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
    case MachineConfigFile::Readable: {
        // An empty mapping means the configuration names no folder for C:, which is reported
        // before the folder is looked for on disk.
        const std::filesystem::path drive = paths.toNative("C:\\");
        if (drive.empty()) {
            problem = u"Die Maschinenkonfiguration nennt keinen Ordner für das Laufwerk C:."_s;
            break;
        }
        // An unmounted share or a moved installation: every file on C: would
        // be missing, so this comes first.
        std::error_code error;
        // The error_code overload does not throw. A lookup error returns false and falls through
        // to the "not present" message.
        if (std::filesystem::is_directory(drive, error))
            return {};
        problem = u"Der Ordner "_s + QString::fromStdString(drive.string())
            + u" für das Laufwerk C: ist nicht vorhanden."_s;
        break;
    }
    }
    // Each path that reaches here has set a problem, so the box text is the configuration file's
    // path, LF CR, then the problem.
    return QString::fromStdString(machineConfigFile().string()) + u"\n\r"_s + problem;
}

}

void reportMachineConfig(Prompter& prompter, const PathMapper& paths)
{
    if (const QString problem = machineConfigProblem(paths); !problem.isEmpty())
        prompter.message(problem, BoxStyle::OkOnly + BoxStyle::Critical, {});
}

}
