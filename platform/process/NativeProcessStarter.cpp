/*
 * Turns a program name into a native executable and starts it through a WatchedRun kept under an
 * id. A name with a slash or backslash is taken as a path; any other name is searched in the
 * program folder, then in PATH. Each candidate is tried with and without ".exe". PE files go
 * through the runner, other files start only when they are executable, and arguments are handed
 * over as bytes.
 */
#include "platform/process/NativeProcessStarter.h"

#include "platform/error/FileErrors.h"
#include "platform/machine/MachineConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <QCoreApplication>

#include <unistd.h>

namespace kit {

namespace {

namespace fs = std::filesystem;

bool endsWithExe(const std::string& name)
{
    // Case is ignored, so "NET.EXE" and "net.Exe" both count; tolower gets each char as unsigned,
    // as it requires for bytes above 127.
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
    // "NET.EXE" gives "NET.EXE" then "NET"; "net" gives "net" then "net.exe", so the name as given
    // wins when both exist.
    if (endsWithExe(name))
        return {name, name.substr(0, name.size() - 4)};
    return {name, name + ".exe"};
}

bool isFile(const fs::path& path)
{
    // With the error_code form, a path that cannot be examined counts as absent instead of
    // throwing.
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
    // A file shorter than two bytes, or one that cannot be opened, is not a PE file.
    return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

// The folder of the running program's executable, where its watcher lies.
fs::path executableFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    // Falls back to Qt's application folder, then to an empty path when there is no application
    // object.
    return QCoreApplication::instance() ? fs::path(QCoreApplication::applicationDirPath().toStdString()) : fs::path();
}

}

NativeProcessStarter::NativeProcessStarter(const PathMapper& paths, fs::path programFolder, fs::path peRunner,
                                           fs::path watcher)
    : paths_(paths)
    , programFolder_(std::move(programFolder))
    , peRunner_(std::move(peRunner))
    , watcher_(std::move(watcher))
{
}

fs::path NativeProcessStarter::besideExecutable()
{
    return executableFolder() / "kit-runwatch";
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
        // end is the next colon or the string's end. Because begin may equal the size, a trailing
        // empty entry is still visited, and empty entries are skipped, never read as the current
        // folder. With PATH "/usr/bin::/bin", only "/usr/bin" and "/bin" are searched.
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
    // Any slash or backslash makes the name a path, which is not searched.
    if (text.find_first_of("\\/") == std::string::npos)
        return searchProgram(text);

    const fs::path native = paths_.toNative(text);
    // A missing folder is reported apart from a missing file in it.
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
    // A name that is not UTF-8 stays escaped as text; the start turns it back
    // into its bytes.
    const fs::path native = paths_.toNative(file.toStdString());
    // A path that cannot be mapped goes on as given, as does a Windows form that cannot be made.
    if (native.empty())
        return file;
    if (!windowsProgram)
        return QString::fromStdString(escapedFileName(native.string()));
    const std::string windowsForm = paths_.toWindows(native);
    return windowsForm.empty() ? file : QString::fromStdString(escapedFileName(windowsForm));
}

qint64 NativeProcessStarter::startWithFile(const QString& program, const QString& file, WindowStyle window)
{
    // A blank program is not resolved here, so start rejects it; otherwise resolveProgram may
    // throw before start is reached.
    const bool windowsProgram = !program.trimmed().isEmpty() && isPeFile(resolveProgram(program));
    return start({program, {fileArgument(file, windowsProgram)}, QString(), window});
}

qint64 NativeProcessStarter::start(const ProcessStart& request)
{
    if (request.program.trimmed().isEmpty())
        throw invalidCall();
    // The program is resolved before the working folder is checked, so a missing program is
    // reported first.
    const fs::path program = resolveProgram(request.program);

    fs::path folder;
    if (!request.workingFolder.isEmpty()) {
        folder = paths_.toNative(request.workingFolder.toStdString());
        if (!isFolder(folder))
            throw pathNotFound();
    }

    std::vector<std::string> arguments;
    fs::path executable = program;
    if (isPeFile(program)) {
        if (peRunner_.empty())
            throw invalidCall();
        executable = peRunner_;
        arguments.push_back(program.string());
    } else if (::access(program.c_str(), X_OK) != 0) {
        throw invalidCall();
    }
    for (const QString& argument : request.arguments)
        arguments.push_back(fileNameBytes(argument.toStdString()));

    // A WatchedRun that throws leaves runs_ and lastId_ untouched, so ids start at 1 and count
    // only successful starts.
    auto run = std::make_unique<WatchedRun>(watcher_, executable, arguments, folder);
    runs_.emplace(++lastId_, std::move(run));
    return lastId_;
}

RunState NativeProcessStarter::runState(qint64 runId)
{
    const auto run = runs_.find(runId);
    // An id not given here reads as Running, never as ended.
    return run == runs_.end() ? RunState::Running : run->second->state();
}

void NativeProcessStarter::whenProgramEnds(qint64 runId, std::function<void(int exitCode)> onEnd)
{
    const auto run = runs_.find(runId);
    // For an unknown id, onEnd is dropped and never called.
    if (run != runs_.end())
        run->second->whenProgramEnds(std::move(onEnd));
}

}
