#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

namespace kit {

// The signals that end a program with its shutdown.
inline constexpr std::array<int, 3> kTerminationSignals {SIGTERM, SIGHUP, SIGINT};

// Turns SIGTERM, SIGHUP (the terminal closed) and SIGINT (Ctrl-C) into a Qt
// signal on the thread that created this object, the way the desktop's "end
// task" reaches a window program: the signal handler only writes one byte
// into a pipe; the event loop reads it and emits received(). One instance at
// a time; it puts the earlier handlers back when it goes.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

signals:
    // Once per batch of signals that arrived since the last emission.
    void received();

private:
    void drain();

    int pipe_[2] {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    // Of each signal in the order of kTerminationSignals.
    std::array<struct sigaction, kTerminationSignals.size()> previous_ {};
};

}
