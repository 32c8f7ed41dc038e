#include "platform/windows/WindowDirectory.h"

#include "platform/windows/X11WindowDirectory.h"

namespace kit {

namespace {

// Where no display is, no other program's window can be found.
class EmptyWindowDirectory : public WindowDirectory {
public:
    WindowId findWindow(const std::string&) override { return 0; }
    void closeWindow(WindowId) override {}
};

}

std::unique_ptr<WindowDirectory> openWindowDirectory()
{
    if (auto x11 = X11WindowDirectory::open())
        return x11;
    return std::make_unique<EmptyWindowDirectory>();
}

}
