/*
 * Implements the window directory over one Xlib display connection, which is closed with the
 * object. findWindow gathers candidate top-level windows from the manager's client list and from
 * the root's viewable children and grandchildren, then compares their titles. closeWindow asks
 * either the window manager or the window itself to close, then polls until the window is gone.
 * Each batch of requests runs inside an ErrorTrap, since a window may be destroyed between two
 * requests.
 */
#include "platform/windows/X11WindowDirectory.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kit {

namespace {

// How long a close request waits for the window to go, and how often it looks.
constexpr auto kCloseGrace = std::chrono::milliseconds(1000);
constexpr auto kClosePoll = std::chrono::milliseconds(20);

// Windows may vanish while they are looked at; the errors that causes are
// caught here instead of ending the program through Xlib's default handler.
class ErrorTrap {
public:
    // The first sync lets errors from earlier requests reach the handler that was in place; the
    // sync in the destructor collects this scope's errors before that handler returns.
    explicit ErrorTrap(Display* display)
        : display_(display)
    {
        XSync(display_, False);
        previous_ = XSetErrorHandler(&ErrorTrap::ignore);
    }
    ~ErrorTrap()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* display_;
    XErrorHandler previous_;
};

// A property's raw items, freed when it goes out of scope.
struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;

    Property(Display* display, Window window, Atom property, Atom requestedType)
    {
        unsigned long remaining = 0;
        // The length counts 32-bit units, so up to 256 KiB is read and any rest is left. If the
        // requested type differs from the stored one, Xlib reports the stored type and no items,
        // which callers catch by checking type.
        if (XGetWindowProperty(display, window, property, 0, 0x10000, False, requestedType, &type, &format, &count,
                               &remaining, &data)
            != Success) {
            data = nullptr;
            count = 0;
            type = None;
        }
    }
    ~Property()
    {
        if (data)
            XFree(data);
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
};

}

std::unique_ptr<X11WindowDirectory> X11WindowDirectory::open()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11WindowDirectory>(new X11WindowDirectory(display));
}

X11WindowDirectory::X11WindowDirectory(Display* display)
    : display_(display)
{
}

X11WindowDirectory::~X11WindowDirectory()
{
    XCloseDisplay(display_);
}

WindowId X11WindowDirectory::findWindow(const std::string& wanted)
{
    ErrorTrap trap(display_);
    for (Window window : topLevelWindows()) {
        // A window without a readable title gives nullopt, which equals no string; duplicate
        // candidates do no harm, since the first match returns.
        if (title(window) == wanted)
            return window;
    }
    return 0;
}

void X11WindowDirectory::closeWindow(WindowId window)
{
    if (window == 0)
        return;
    {
        ErrorTrap trap(display_);
        if (windowManagerCloses()) {
            // Following EWMH, the request goes to the root with the substructure masks so the
            // manager receives it; data0 is the timestamp, and 2 marks the source as acting for
            // the user.
            sendClientMessage(DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask, window,
                              atom("_NET_CLOSE_WINDOW"), CurrentTime, 2);
        } else if (acceptsDeleteWindow(window)) {
            // Without such a manager, the window's owner gets WM_DELETE_WINDOW directly; a window
            // that offers neither protocol is left alone, with no wait.
            sendClientMessage(window, NoEventMask, window, atom("WM_PROTOCOLS"), atom("WM_DELETE_WINDOW"),
                              CurrentTime);
        } else {
            return;
        }
    }
    // Looks every kClosePoll, about 50 times within the grace; each look has its own trap, so the
    // earlier handler is back during each sleep.
    const auto deadline = std::chrono::steady_clock::now() + kCloseGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            ErrorTrap trap(display_);
            if (!isPresent(window))
                return;
        }
        std::this_thread::sleep_for(kClosePoll);
    }
}

unsigned long X11WindowDirectory::atom(const char* name)
{
    return XInternAtom(display_, name, False);
}

std::vector<unsigned long> X11WindowDirectory::windowList(unsigned long window, unsigned long property)
{
    Property list(display_, window, property, XA_WINDOW);
    // An absent property comes back with type None and gives an empty list.
    if (list.type != XA_WINDOW || list.format != 32)
        return {};
    // Format-32 items arrive as longs, whatever the width of long.
    const auto* items = reinterpret_cast<const unsigned long*>(list.data);
    return std::vector<unsigned long>(items, items + list.count);
}

std::vector<unsigned long> X11WindowDirectory::topLevelWindows()
{
    const Window root = DefaultRootWindow(display_);
    // A window may appear twice, listed by the manager and again as a viewable child; callers only
    // look for a first match or for membership.
    std::vector<unsigned long> windows = windowList(root, atom("_NET_CLIENT_LIST"));

    // Without a window manager (or for windows it does not manage) the
    // top-level windows are the root's children; under a reparenting manager
    // without EWMH they are its frames' children.
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, root, &rootReturn, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        if (!isViewable(children[i]))
            continue;
        windows.push_back(children[i]);
        Window* grandchildren = nullptr;
        unsigned int grandCount = 0;
        if (XQueryTree(display_, children[i], &rootReturn, &parent, &grandchildren, &grandCount)) {
            for (unsigned int j = 0; j < grandCount; ++j) {
                if (isViewable(grandchildren[j]))
                    windows.push_back(grandchildren[j]);
            }
            if (grandchildren)
                XFree(grandchildren);
        }
    }
    if (children)
        XFree(children);
    return windows;
}

std::optional<std::string> X11WindowDirectory::title(unsigned long window)
{
    const Atom utf8 = atom("UTF8_STRING");
    Property netName(display_, window, atom("_NET_WM_NAME"), utf8);
    // _NET_WM_NAME is already UTF-8 and is taken byte for byte; otherwise WM_NAME, in whatever
    // encoding it was stored, is converted to UTF-8.
    if (netName.type == utf8 && netName.format == 8)
        return std::string(reinterpret_cast<const char*>(netName.data), netName.count);

    XTextProperty name{};
    if (!XGetWMName(display_, window, &name))
        return std::nullopt;
    std::optional<std::string> result;
    char** list = nullptr;
    int count = 0;
    // The conversion returns Success, a positive count of characters it could not convert, or a
    // negative error; partial conversions are accepted, and only the first string counts.
    if (Xutf8TextPropertyToTextList(display_, &name, &list, &count) >= Success && list) {
        if (count > 0)
            result = list[0];
        XFreeStringList(list);
    }
    if (name.value)
        XFree(name.value);
    return result;
}

bool X11WindowDirectory::isViewable(unsigned long window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool X11WindowDirectory::isPresent(unsigned long window)
{
    const auto managed = windowList(DefaultRootWindow(display_), atom("_NET_CLIENT_LIST"));
    // A window counts as gone once the manager no longer lists it and it is not viewable, so a
    // window that is unmapped but still alive also counts as gone.
    return std::find(managed.begin(), managed.end(), window) != managed.end() || isViewable(window);
}

bool X11WindowDirectory::windowManagerCloses()
{
    // A manager that is running announces itself on a check window that names
    // itself; a stale announcement from one that has gone does not count.
    const Atom check = atom("_NET_SUPPORTING_WM_CHECK");
    const auto fromRoot = windowList(DefaultRootWindow(display_), check);
    if (fromRoot.empty())
        return false;
    const auto fromCheck = windowList(fromRoot.front(), check);
    if (fromCheck.empty() || fromCheck.front() != fromRoot.front())
        return false;

    // A running manager without _NET_CLOSE_WINDOW in _NET_SUPPORTED sends closeWindow to
    // WM_DELETE_WINDOW instead.
    Property supported(display_, DefaultRootWindow(display_), atom("_NET_SUPPORTED"), XA_ATOM);
    if (supported.type != XA_ATOM || supported.format != 32)
        return false;
    const auto* atoms = reinterpret_cast<const unsigned long*>(supported.data);
    return std::find(atoms, atoms + supported.count, atom("_NET_CLOSE_WINDOW")) != atoms + supported.count;
}

bool X11WindowDirectory::acceptsDeleteWindow(unsigned long window)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display_, window, &protocols, &count))
        return false;
    const Atom deleteWindow = atom("WM_DELETE_WINDOW");
    const bool accepts = std::find(protocols, protocols + count, deleteWindow) != protocols + count;
    XFree(protocols);
    return accepts;
}

void X11WindowDirectory::sendClientMessage(unsigned long target, long eventMask, unsigned long window,
                                           unsigned long type, long data0, long data1)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    event.xclient.data.l[1] = data1;
    // With propagate False, a message to the root with the substructure masks reaches the clients
    // that select them there; with NoEventMask it goes to the window's creator. The flush sends it
    // at once.
    XSendEvent(display_, target, False, eventMask, &event);
    XFlush(display_);
}

}
