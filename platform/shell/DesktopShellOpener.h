#pragma once

#include "platform/shell/ShellOpener.h"

#include <map>
#include <memory>

class QSocketNotifier;

namespace kit {

// The desktop's own opener: xdg-open, looked up on PATH, gets the address (a
// file by its local path) and runs on in a session of its own; where it ends
// saying that it found no program (a non-zero exit code), onNoProgram runs.
// It is never waited for, since on a plain desktop it returns only when the
// viewer closes, and never ended: when the opener goes, it lives on.
class DesktopShellOpener : public ShellOpener {
public:
    DesktopShellOpener();
    ~DesktopShellOpener() override;
    DesktopShellOpener(const DesktopShellOpener&) = delete;
    DesktopShellOpener& operator=(const DesktopShellOpener&) = delete;

    bool open(const QUrl& url, std::function<void()> onNoProgram) override;

private:
    struct Run;
    void ended(int pidFd);

    // The running xdg-opens by the descriptor that tells their end.
    std::map<int, std::unique_ptr<Run>> runs_;
};

}
