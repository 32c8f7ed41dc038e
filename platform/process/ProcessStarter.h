#pragma once

#include <QString>
#include <QStringList>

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

// Starts other programs as separate processes, never through a shell.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;

    // Starts the program without waiting for it and returns its process id.
    // Throws AppError 53 when the program does not exist, 76 when its folder
    // or the working folder does not, and 5 when it cannot be started.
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

    // Whether the program that start() returned this id for has ended, and
    // every process it started with it: a program that hands its work to a
    // child and returns has not ended while the child runs. A process this
    // starter did not start, or does not follow, never counts as ended.
    virtual bool hasEnded(qint64 processId)
    {
        (void)processId;
        return false;
    }
};

}
