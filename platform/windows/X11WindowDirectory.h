#pragma once

#include "platform/windows/WindowDirectory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace kit {

// Window directory of an X11 display. Top-level windows are the window
// manager's client list (EWMH _NET_CLIENT_LIST) followed by the mapped children
// and grandchildren of the root window, so windows are found with and without a
// window manager. Titles come from _NET_WM_NAME, else WM_NAME. A close goes
// through the window manager (_NET_CLOSE_WINDOW) when one announces it, else
// straight to the window (WM_DELETE_WINDOW).
class X11WindowDirectory : public WindowDirectory {
public:
    // Null when the display (DISPLAY) cannot be opened.
    static std::unique_ptr<X11WindowDirectory> open();
    ~X11WindowDirectory() override;

    WindowId findWindow(const std::string& title) override;
    void closeWindow(WindowId window) override;

private:
    explicit X11WindowDirectory(_XDisplay* display);

    unsigned long atom(const char* name);
    std::vector<unsigned long> windowList(unsigned long window, unsigned long property);
    std::vector<unsigned long> topLevelWindows();
    std::optional<std::string> title(unsigned long window);
    bool isViewable(unsigned long window);
    bool isPresent(unsigned long window);
    bool windowManagerCloses();
    bool acceptsDeleteWindow(unsigned long window);
    void sendClientMessage(unsigned long target, long eventMask, unsigned long window, unsigned long type, long data0, long data1);

    _XDisplay* display_;
};

}
