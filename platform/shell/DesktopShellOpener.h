#pragma once

#include "platform/shell/ShellOpener.h"

#include <QString>

#include <functional>
#include <memory>
#include <set>

namespace kit {

class ProcessStarter;

// The desktop's own opener: xdg-open gets the address (a file by its local
// path), started through the kit's starter, and runs on in a session of its
// own. Its exit code is its answer: 3 no program, 1 a wrong call, 2 a file
// that is not there, 4 the program it found failed (the program has spoken),
// 0 opened. It is never waited for, since on a plain desktop it returns only
// when the viewer closes, and never ended: when the opener goes, it lives on.
//
// xdg-open may take many seconds to find that no program exists; while one
// runs, notice gets a line naming what is being handed over (a document by
// its file name), and an empty one once none runs.
class DesktopShellOpener : public ShellOpener {
public:
    explicit DesktopShellOpener(ProcessStarter& processes, std::function<void(const QString&)> notice = {});
    ~DesktopShellOpener() override;
    DesktopShellOpener(const DesktopShellOpener&) = delete;
    DesktopShellOpener& operator=(const DesktopShellOpener&) = delete;

    bool open(const QUrl& url, std::function<void(HandOffEnd)> onEnd) override;

private:
    void showPending(const QString& latest);

    ProcessStarter& processes_;
    std::function<void(const QString&)> notice_;
    // What is being handed over now, as xdg-open got it.
    std::set<QString> pending_;
    // Lets an answer that comes after the opener has gone pass unheard.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}
