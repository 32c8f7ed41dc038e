#pragma once

#include <QUrl>

namespace kit {

// Opens a document or web address with the program the desktop has for it,
// as the Windows shell's "Open" does. Addresses are built with QUrl from
// checked parts, never pasted together as text.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;

    // False when no program could be asked to open it.
    virtual bool open(const QUrl& url) = 0;
};

}
