#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"

#include <filesystem>
#include <map>

namespace kit {

// Starts native programs. A Windows program name ("net.exe", "C:\TOOLS\x")
// resolves to the native executable of that name with or without ".exe",
// matched without regard to case. A name without a folder is searched in the
// program folder first, then in the folders of PATH, as Windows does. A real
// Windows executable (a PE file) runs through the PE runner, the runner
// getting the file's native path as its first argument. The window style has
// no native counterpart and is not used. The processes it started are
// followed by their id and start time until they end.
class NativeProcessStarter : public ProcessStarter {
public:
    // The program folder is a native path; empty: only PATH is searched.
    // Without a runner a PE file cannot be started.
    NativeProcessStarter(const PathMapper& paths, std::filesystem::path programFolder, std::filesystem::path peRunner);

    // The running program's folder (kit::programFolder()) and the runner named
    // by the machine configuration ([System] PeRunner).
    static NativeProcessStarter fromMachineConfig(const PathMapper& paths);

    qint64 start(const ProcessStart& request) override;
    qint64 startWithFile(const QString& program, const QString& file, WindowStyle window) override;
    bool hasEnded(qint64 processId) override;

private:
    std::filesystem::path resolveProgram(const QString& program) const;
    std::filesystem::path searchProgram(const std::string& name) const;
    std::filesystem::path programIn(const std::filesystem::path& folder, const std::string& name) const;
    QString fileArgument(const QString& file, bool windowsProgram) const;

    const PathMapper& paths_;
    std::filesystem::path programFolder_;
    std::filesystem::path peRunner_;
    // Each started process's start time, so that a later process with the
    // same id is never taken for it; 0 for one that had ended already.
    std::map<qint64, unsigned long long> started_;
};

}
