#pragma once

#include <QUrl>

#include <functional>

namespace kit {

// Opens a document or web address with the program the desktop has for it,
// as the Windows shell's "Open" does. Addresses are built with QUrl from
// checked parts, never pasted together as text.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;

    // False when no program could be asked to open it. When the desktop finds
    // no program only after the hand-off (open has returned true),
    // onNoProgram runs then, from the event loop; it never runs after the
    // opener is gone.
    virtual bool open(const QUrl& url, std::function<void()> onNoProgram) = 0;
};

}
