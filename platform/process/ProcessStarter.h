#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {

// How the started program's window should show, numbered as the kit's start
// calls number it.
enum class WindowStyle {
    Hidden = 0,
    NormalFocus = 1,
    MinimizedFocus = 2,
    MaximizedFocus = 3,
    NormalNoFocus = 4,
    MinimizedNoFocus = 6,
};

// One program start: the program, its arguments one by one (never joined into
// a command line), the folder it starts in and how its window should show.
// Program and folder are given in Windows form or as native paths.
struct ProcessStart {
    QString program;
    QStringList arguments;
    QString workingFolder; // empty: the caller's current folder
    WindowStyle window = WindowStyle::NormalFocus;

    friend bool operator==(const ProcessStart&, const ProcessStart&) = default;
};

// How far one run of a started program has come.
enum class RunState {
    // The program's own process runs.
    Running,
    // The program's own process has ended; processes it started still run.
    Leftovers,
    // The program and every process it started have ended.
    Ended,
    // The program's own process has ended, or cannot be told from here,
    // and what it started can no longer be seen: the process that followed
    // the run was killed or is stopped. What the run left is not known.
    Unseen,
};

// Starts other programs as separate processes, never through a shell.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;

    // Starts the program without waiting for it and returns the id of this
    // run, never given to another run.
    // Throws AppError 53 when the program does not exist, 76 when its folder
    // or the working folder does not, and 5 when it cannot be started; a
    // starter that needs a program of the kit's own to start one throws
    // watcherUnusable (WatcherFailure.h) where that one cannot run.
    virtual qint64 start(const ProcessStart& request) = 0;

    // Starts the program with one file, given in Windows form, as its only
    // argument, in the caller's current folder. The file reaches it in the
    // form it reads: a native program gets the native path, a Windows
    // program the Windows form, spelled as the existing file is. Fails as
    // start() does. Here the path goes on as given.
    virtual qint64 startWithFile(const QString& program, const QString& file, WindowStyle window)
    {
        return start({program, {file}, QString(), window});
    }

    // How far the run that start() returned this id for has come: a program
    // that hands its work to a child and returns is in Leftovers while the
    // child runs. An id this starter did not give never counts as ended.
    virtual RunState runState(qint64 runId)
    {
        (void)runId;
        return RunState::Running;
    }

    // Calls onEnd once the program's own process of that run has ended, from
    // the event loop, with its exit code, or -1 where it was killed or its
    // code could not be heard. Only the program's end calls it: a process
    // between the kit and the program that is killed or stopped does not.
    virtual void whenProgramEnds(qint64 runId, std::function<void(int exitCode)> onEnd)
    {
        (void)runId;
        (void)onEnd;
    }
};

}
