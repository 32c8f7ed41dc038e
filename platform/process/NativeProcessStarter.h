#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"

#include <filesystem>

namespace kit {

// Starts native programs. A Windows program name ("net.exe", "C:\TOOLS\x")
// resolves to the native executable of that name with or without ".exe"; a
// bare name is looked up in PATH. A real Windows executable (a PE file) runs
// through the PE runner, the runner getting the file's native path as its
// first argument. The window style has no native counterpart and is not used.
class NativeProcessStarter : public ProcessStarter {
public:
    // Without a runner a PE file cannot be started.
    NativeProcessStarter(const PathMapper& paths, std::filesystem::path peRunner);

    // The runner named by the machine configuration ([System] PeRunner).
    static NativeProcessStarter fromMachineConfig(const PathMapper& paths);

    qint64 start(const ProcessStart& request) override;
    qint64 startWithFile(const QString& program, const QString& file, WindowStyle window) override;

private:
    std::filesystem::path resolveProgram(const QString& program) const;
    QString fileArgument(const QString& file, bool windowsProgram) const;

    const PathMapper& paths_;
    std::filesystem::path peRunner_;
};

}
