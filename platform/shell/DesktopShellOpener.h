#pragma once

#include "platform/shell/ShellOpener.h"

#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace kit {

class Clock;
class ProcessStarter;

// The desktop's own opener: xdg-open gets the address (a file by its local
// path), started through the kit's starter, and runs on in a session of its
// own. Its exit code is its answer: 3 no program, 1 a wrong call, 2 a file
// (or what an address points to) that is not there, 4 the program it found
// failed (the program has spoken), 0 opened. It is never waited for, since on
// a plain desktop it returns only when the viewer closes, and never ended:
// when the opener goes, it lives on.
//
// xdg-open may take some seconds to find that no program exists; for
// SearchTime after its start (on the clock) a hand-off counts as under way:
// notice gets a line naming what is being handed over, and an empty one once
// nothing is. Past that time xdg-open is taken to have found its program and
// to wait for it, so the same address may be handed over again; its answer,
// whenever it comes, is still given to its caller.
class DesktopShellOpener : public ShellOpener {
public:
    static constexpr std::chrono::seconds SearchTime {10};

    DesktopShellOpener(ProcessStarter& processes, Clock& clock, std::function<void(const QString&)> notice = {},
                       std::chrono::milliseconds searchTime = SearchTime);
    ~DesktopShellOpener() override;
    DesktopShellOpener(const DesktopShellOpener&) = delete;
    DesktopShellOpener& operator=(const DesktopShellOpener&) = delete;

    bool open(const QUrl& url, std::function<void(HandOffEnd)> onEnd) override;

private:
    struct HandOff {
        qint64 run;
        QString name;
        std::chrono::milliseconds searchEnd;
    };

    void endSearches();
    void showPending();

    ProcessStarter& processes_;
    Clock& clock_;
    std::function<void(const QString&)> notice_;
    std::chrono::milliseconds searchTime_;
    // The hand-offs under way, by what xdg-open got.
    std::map<QString, HandOff> pending_;
    QString shown_;
    // Wakes the opener when the next search time is over.
    QTimer searchEnd_;
    // Lets an answer that comes after the opener has gone pass unheard.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}
