#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"
#include "platform/process/WatchedRun.h"

#include <filesystem>
#include <map>
#include <memory>

namespace kit {

// Starts native programs. A Windows program name ("net.exe", "C:\TOOLS\x")
// resolves to the native executable of that name with or without ".exe",
// matched without regard to case. A name without a folder is searched in the
// program folder first, then in the folders of PATH, as Windows does. A real
// Windows executable (a PE file) runs through the PE runner, the runner
// getting the file's native path as its first argument. The window style has
// no native counterpart and is not used.
//
// Paths reach the program byte for byte: the characters by which the kit's
// texts keep a name that is not UTF-8 (escapedFileName) become that name's
// bytes again in every argument. Every program starts through its own
// watcher, kit-runwatch beside the running program's executable (see
// WatchedRun): a run has ended only when the program and every process it
// started have ended.
class NativeProcessStarter : public ProcessStarter {
public:
    // The program folder is a native path; empty: only PATH is searched.
    // Without a runner a PE file cannot be started. The watcher is
    // kit-runwatch beside the running program's executable unless named.
    NativeProcessStarter(const PathMapper& paths, std::filesystem::path programFolder, std::filesystem::path peRunner,
                         std::filesystem::path watcher = besideExecutable());

    // kit-runwatch beside the running program's executable.
    static std::filesystem::path besideExecutable();

    // The running program's folder (kit::programFolder()) and the runner named
    // by the machine configuration ([System] PeRunner).
    static NativeProcessStarter fromMachineConfig(const PathMapper& paths);

    qint64 start(const ProcessStart& request) override;
    qint64 startWithFile(const QString& program, const QString& file, WindowStyle window) override;
    RunState runState(qint64 runId) override;
    void whenProgramEnds(qint64 runId, std::function<void(int exitCode)> onEnd) override;

private:
    std::filesystem::path resolveProgram(const QString& program) const;
    std::filesystem::path searchProgram(const std::string& name) const;
    std::filesystem::path programIn(const std::filesystem::path& folder, const std::string& name) const;
    QString fileArgument(const QString& file, bool windowsProgram) const;

    const PathMapper& paths_;
    std::filesystem::path programFolder_;
    std::filesystem::path peRunner_;
    std::filesystem::path watcher_;
    // Every run started, by its id.
    std::map<qint64, std::unique_ptr<WatchedRun>> runs_;
    qint64 lastId_ = 0;
};

}
