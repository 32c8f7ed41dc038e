#pragma once

#include <QUrl>

#include <functional>

namespace kit {

// How the desktop's opener answered a hand-off it had taken.
enum class HandOffEnd {
    // A program took it (and may have reported its own failure itself).
    Opened,
    // The desktop has no program for it.
    NoProgram,
    // The opener refused what it was given: a wrong call, or a file (or what
    // an address points to) that is not there.
    BadCall,
    NotFound,
};

// Opens a document or web address with the program the desktop has for it,
// as the Windows shell's "Open" does. Addresses are built with QUrl from
// checked parts, never pasted together as text.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;

    // False when no program could be asked to open it. Once the opener has
    // answered a hand-off it took (open returned true), onEnd runs, from the
    // event loop; never after the opener is gone. While a hand-off of the
    // same address is under way (the desktop is still looking for its
    // program), another is not started: open returns true and onEnd is not
    // called for it. Throws the starter's watcherUnusable failure
    // (platform/process/WatcherFailure.h), which names the kit's part that is
    // missing rather than a program of the desktop.
    virtual bool open(const QUrl& url, std::function<void(HandOffEnd)> onEnd) = 0;
};

}
