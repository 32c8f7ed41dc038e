#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

// A top-level window of any program; 0 stands for none.
using WindowId = std::uint64_t;

// Finds other programs' top-level windows by their title and asks them to
// close, as the kit does with the suite's tools.
class WindowDirectory {
public:
    virtual ~WindowDirectory() = default;

    // The first top-level window whose title equals the text exactly and
    // completely (UTF-8), or 0.
    virtual WindowId findWindow(const std::string& title) = 0;

    // Asks the window to close and gives its program a short while to do so,
    // as a synchronous close request would. A window that refuses stays open;
    // nothing is reported.
    virtual void closeWindow(WindowId window) = 0;
};

// The desktop's window directory: X11 when a display can be opened, else a
// directory that finds no window.
std::unique_ptr<WindowDirectory> openWindowDirectory();

}
