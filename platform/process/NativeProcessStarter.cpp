#include "platform/process/NativeProcessStarter.h"

#include "platform/error/FileErrors.h"
#include "platform/machine/MachineConfig.h"

#include <QProcess>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kit {

namespace {

namespace fs = std::filesystem;

bool endsWithExe(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".exe";
}

// The name as given, then the same name with ".exe" dropped or added.
std::array<std::string, 2> nameForms(const std::string& name)
{
    if (endsWithExe(name))
        return {name, name.substr(0, name.size() - 4)};
    return {name, name + ".exe"};
}

bool isFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// A Windows executable starts with the "MZ" header.
bool isPeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

// The start time of a running process (in clock ticks since boot); none when
// it has ended, a zombie included.
std::optional<unsigned long long> runningSince(qint64 processId)
{
    std::ifstream in("/proc/" + std::to_string(processId) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return std::nullopt;
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    // After the name: the state is field 3, the start time field 22.
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number) {
        if (number == 3 && (field == "Z" || field == "X"))
            return std::nullopt;
        if (number == 22)
            return std::stoull(field);
    }
    return std::nullopt;
}

}

NativeProcessStarter::NativeProcessStarter(const PathMapper& paths, fs::path programFolder, fs::path peRunner)
    : paths_(paths)
    , programFolder_(std::move(programFolder))
    , peRunner_(std::move(peRunner))
{
}

NativeProcessStarter NativeProcessStarter::fromMachineConfig(const PathMapper& paths)
{
    return NativeProcessStarter(paths, programFolder(), machineSetting("System", "PeRunner"));
}

// The program of that name in the folder, with or without ".exe", each form
// matched for case ("NET.EXE" finds "net"); empty when there is none.
fs::path NativeProcessStarter::programIn(const fs::path& folder, const std::string& name) const
{
    for (const std::string& form : nameForms(name)) {
        const fs::path candidate = paths_.toNative((folder / form).string());
        if (isFile(candidate))
            return candidate;
    }
    return {};
}

fs::path NativeProcessStarter::searchProgram(const std::string& name) const
{
    if (!programFolder_.empty()) {
        if (fs::path found = programIn(programFolder_, name); !found.empty())
            return found;
    }
    const char* searchPath = std::getenv("PATH");
    const std::string folders = searchPath ? searchPath : "";
    std::size_t begin = 0;
    while (begin <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', begin), folders.size());
        const fs::path folder = folders.substr(begin, end - begin);
        begin = end + 1;
        if (folder.empty())
            continue;
        if (fs::path found = programIn(folder, name); !found.empty())
            return found;
    }
    throw fileNotFound();
}

fs::path NativeProcessStarter::resolveProgram(const QString& program) const
{
    const std::string text = program.toStdString();
    if (text.find_first_of("\\/") == std::string::npos)
        return searchProgram(text);

    const fs::path native = paths_.toNative(text);
    if (!isFolder(native.parent_path()))
        throw pathNotFound();
    if (fs::path found = programIn(native.parent_path(), native.filename().string()); !found.empty())
        return found;
    throw fileNotFound();
}

QString NativeProcessStarter::fileArgument(const QString& file, bool windowsProgram) const
{
    // Matched for case first, so the program opens the file that exists and
    // never a new one beside it spelled otherwise.
    const fs::path native = paths_.toNative(file.toStdString());
    if (native.empty())
        return file;
    if (!windowsProgram)
        return QString::fromStdString(native.string());
    const std::string windowsForm = paths_.toWindows(native);
    return windowsForm.empty() ? file : QString::fromStdString(windowsForm);
}

qint64 NativeProcessStarter::startWithFile(const QString& program, const QString& file, WindowStyle window)
{
    const bool windowsProgram = !program.trimmed().isEmpty() && isPeFile(resolveProgram(program));
    return start({program, {fileArgument(file, windowsProgram)}, QString(), window});
}

qint64 NativeProcessStarter::start(const ProcessStart& request)
{
    if (request.program.trimmed().isEmpty())
        throw invalidCall();
    const fs::path program = resolveProgram(request.program);

    QProcess process;
    if (!request.workingFolder.isEmpty()) {
        const fs::path folder = paths_.toNative(request.workingFolder.toStdString());
        if (!isFolder(folder))
            throw pathNotFound();
        process.setWorkingDirectory(QString::fromStdString(folder.string()));
    }

    QStringList arguments = request.arguments;
    if (isPeFile(program)) {
        if (peRunner_.empty())
            throw invalidCall();
        process.setProgram(QString::fromStdString(peRunner_.string()));
        arguments.prepend(QString::fromStdString(program.string()));
    } else {
        if (::access(program.c_str(), X_OK) != 0)
            throw invalidCall();
        process.setProgram(QString::fromStdString(program.string()));
    }
    process.setArguments(arguments);

    qint64 pid = 0;
    if (!process.startDetached(&pid))
        throw invalidCall();
    started_[pid] = runningSince(pid).value_or(0);
    return pid;
}

bool NativeProcessStarter::hasEnded(qint64 processId)
{
    const auto started = started_.find(processId);
    if (started == started_.end())
        return false;
    const std::optional<unsigned long long> since = runningSince(processId);
    return started->second == 0 || !since || *since != started->second;
}

}
