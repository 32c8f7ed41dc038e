// The suite's programs closed on a real X server: a virtual display (Xvfb, no
// window manager) with stand-in tool windows.
#include "core/windows/ToolWindowCloser.h"

#include "platform/clock/SystemClock.h"
#include "platform/windows/X11WindowDirectory.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Deadline.h"

// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gmock/gmock.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Points to the process environment, which is copied whole for Xvfb.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Checks the condition every 50 ms until it holds or the limit runs out. The 20 s default leaves
// time for real X clients to start.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s)
{
    return kit::test::waitFor(condition, limit, 50ms);
}

// Starts the program, found on PATH, with exactly the given environment rather than this
// process's. Returns its pid, or 0 if the spawn fails.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    // posix_spawnp takes non-const pointers but does not write through them. By convention argv[0]
    // is the program name.
    std::vector<char*> argv {const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // Both argv and envp must end with a null pointer.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return 0;
    return pid;
}

void stop(pid_t pid)
{
    // A pid of 0 (failed spawn) is skipped, since kill(0, ...) would signal the whole process
    // group. After the signal, waitpid reaps the child.
    if (pid > 0 && kill(pid, SIGTERM) == 0)
        waitpid(pid, nullptr, 0);
}

// A virtual X server on a display number it picks itself among the free ones.
class VirtualDisplay {
public:
    // Xvfb's -displayfd option makes it pick a free display and write that display's number and a
    // newline to the given descriptor. For example, "99\n" gives the name ":99". If the pipe or
    // the spawn fails, name stays empty, and SetUp fails every test.
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        // -noreset: the server must not restart when the last client of one test goes.
        pid_ = spawn("Xvfb", {"-displayfd", fd, "-noreset", "-nolisten", "tcp", "-screen", "0", "800x600x24"}, environment);
        // Closing this process's copy of the write end means a read hits end-of-file if Xvfb exits
        // without writing, instead of blocking.
        close(fds[1]);
        std::string number;
        pollfd readable {fds[0], POLLIN, 0};
        char c = 0;
        // Each character waits at most 10 s. Reading stops at the newline, a timeout, end-of-file
        // or a failed spawn.
        while (pid_ > 0 && poll(&readable, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~VirtualDisplay() { stop(pid_); }

    const std::string& name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

class CloseToolWindowsE2ETest : public testing::Test {
protected:
    // One server serves the whole suite. Because suite setup is static, it lives behind static
    // pointers. DISPLAY is set only when Xvfb reported a display name.
    static void SetUpTestSuite()
    {
        display = new VirtualDisplay;
        displayName = new kit::test::ScopedEnv("DISPLAY");
        if (!display->name().empty())
            displayName->set(display->name());
    }
    static void TearDownTestSuite()
    {
        delete displayName;
        displayName = nullptr;
        delete display;
        display = nullptr;
    }

    void SetUp() override
    {
        // An ASSERT failure in SetUp skips the test body, so no test runs without a display.
        ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
        // This is the test's own Xlib connection, used to create and inspect windows apart from
        // the directory under test.
        xlib = XOpenDisplay(display->name().c_str());
        ASSERT_NE(xlib, nullptr);
        directory = kit::X11WindowDirectory::open();
        ASSERT_NE(directory, nullptr);
        // The process id in the name keeps parallel runs apart. A leftover folder from an earlier
        // run with the same id is removed first.
        folder = fs::temp_directory_path() / ("kit-close-e2e-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override
    {
        for (pid_t pid : started) {
            if (!hasExited(pid))
                stop(pid);
        }
        if (xlib)
            XCloseDisplay(xlib);
        fs::remove_all(folder);
    }

    // A stand-in tool under the given name, showing the title.
    std::string standIn(const std::string& name, const std::string& title)
    {
        const fs::path link = folder / name;
        fs::create_symlink(fs::path(std::getenv("KIT_BIN_DIR")) / "kit-standin-tool", link);
        std::ofstream(folder / "standin.ini", std::ios::app) << "[" << name << "]\r\nTitle=" << title << "\r\n";
        return link.string();
    }

    pid_t start(const std::string& program, const std::vector<std::string>& arguments = {})
    {
        const fs::path runtimeFolder = folder / "run";
        fs::create_directories(runtimeFolder);
        // Owner-only permissions, because the XDG base directory rules require them for
        // XDG_RUNTIME_DIR.
        fs::permissions(runtimeFolder, fs::perms::owner_all);
        // The child sees only these four variables. HOME is the test folder, which holds
        // standin.ini and where Rigbox32.log is read later.
        const pid_t pid = spawn(program, arguments,
                                {"DISPLAY=" + display->name(), "QT_QPA_PLATFORM=xcb", "HOME=" + folder.string(),
                                 "XDG_RUNTIME_DIR=" + runtimeFolder.string()});
        started.push_back(pid);
        return pid;
    }

    // Reaps the process once it has ended and remembers that it did.
    bool hasExited(pid_t pid)
    {
        if (exited.count(pid))
            return true;
        // WNOHANG returns the pid only on the one call that reaps it, so a later call would fail.
        // The set remembers exits already seen.
        if (waitpid(pid, nullptr, WNOHANG) != pid)
            return false;
        exited.insert(pid);
        return true;
    }

    // Mapped top-level windows with the title, counted straight from the server.
    int countWindows(const std::string& title)
    {
        // Looks only at the root's direct children, which are the tool windows when no window
        // manager reparents them. Counts the viewable ones whose WM_NAME equals the title exactly.
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        int found = 0;
        XQueryTree(xlib, DefaultRootWindow(xlib), &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes {};
            char* name = nullptr;
            if (XGetWindowAttributes(xlib, children[i], &attributes) && attributes.map_state == IsViewable
                && XFetchName(xlib, children[i], &name) && name) {
                // A match adds 1.
                found += title == name;
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // display and displayName are shared by the whole suite; every member below them is per test.
    static VirtualDisplay* display;
    static kit::test::ScopedEnv* displayName;
    Display* xlib = nullptr;
    std::unique_ptr<kit::X11WindowDirectory> directory;
    fs::path folder;
    std::vector<pid_t> started;
    std::set<pid_t> exited;
};

VirtualDisplay* CloseToolWindowsE2ETest::display = nullptr;
kit::test::ScopedEnv* CloseToolWindowsE2ETest::displayName = nullptr;

TEST_F(CloseToolWindowsE2ETest, ClosesTheToolSetsAndTheServerButNotALookAlike)
{
    // The look-alike's title differs from the tool set's by one space in place of an underscore.
    const std::string toolSet = standIn("Rigbox32", "Rigbox_32");
    const std::string server = standIn("CorvaneServer", "CORVANE Server");
    const std::string lookAlike = standIn("Rigbox32Old", "Rigbox 32");
    // The arguments include one with a space and an empty one, which the log check at the end
    // relies on.
    const pid_t toolSet1 = start(toolSet, {"-a", "b c", ""});
    const pid_t toolSet2 = start(toolSet);
    const pid_t serverPid = start(server);
    const pid_t lookAlikePid = start(lookAlike);
    // Closing starts only once all four windows are mapped, so none can appear after the closer
    // has looked.
    ASSERT_TRUE(eventually([&] {
        return countWindows("Rigbox_32") == 2 && countWindows("CORVANE Server") == 1 && countWindows("Rigbox 32") == 1;
    }));

    kit::SystemClock clock;
    // The multi-instance callback returns false, so the tool set is closed as well.
    quilmar::ToolWindowCloser closer(*directory, clock, [] { return false; });
    closer.CloseToolWindows();

    EXPECT_TRUE(eventually([&] { return hasExited(toolSet1) && hasExited(toolSet2) && hasExited(serverPid); }, 5s));
    EXPECT_EQ(countWindows("Rigbox_32"), 0);
    EXPECT_EQ(countWindows("CORVANE Server"), 0);
    EXPECT_EQ(countWindows("Rigbox 32"), 1);
    EXPECT_FALSE(hasExited(lookAlikePid));
    // The look-alike's window is still there, and the directory still finds it by its own title.
    EXPECT_NE(directory->findWindow("Rigbox 32"), 0u);

    // Every start left one line with its arguments, each kept apart.
    std::ifstream log(folder / "Rigbox32.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    // The first start logs its three arguments quoted and kept apart; the second start logs an
    // empty line.
    EXPECT_THAT(lines, testing::UnorderedElementsAre(R"("-a" "b c" "")", ""));
}

// A plain X client that names its window only in WM_NAME (Latin-1) is found
// by its title and asked to close through WM_DELETE_WINDOW, as no window
// manager runs.
TEST_F(CloseToolWindowsE2ETest, FindsWindowsNamedTheOldWayAndAsksThemToClose)
{
    const Window window = XCreateSimpleWindow(xlib, DefaultRootWindow(xlib), 0, 0, 100, 50, 0, 0, 0);
    // The title goes into WM_NAME only, in Latin-1; the lookup below uses the same title in UTF-8.
    XStoreName(xlib, window, "Z\xFCndung aus");
    Atom deleteWindow = XInternAtom(xlib, "WM_DELETE_WINDOW", False);
    // Listing WM_DELETE_WINDOW in WM_PROTOCOLS announces that the window takes close requests as
    // client messages.
    XSetWMProtocols(xlib, window, &deleteWindow, 1);
    // This window is named but never mapped.
    const Window hidden = XCreateSimpleWindow(xlib, DefaultRootWindow(xlib), 0, 0, 100, 50, 0, 0, 0);
    XStoreName(xlib, hidden, "Hidden tool");
    XMapWindow(xlib, window);
    // XSync makes sure the server has the window and its name before the directory's own
    // connection looks.
    XSync(xlib, False);

    ASSERT_TRUE(eventually([&] { return directory->findWindow("Z\xC3\xBCndung aus") == window; }, 5s));
    EXPECT_EQ(directory->findWindow("Hidden tool"), 0u) << "a window never shown is no running program's window";

    directory->closeWindow(window);
    XEvent event {};
    // The window belongs to this connection, so the close request arrives here. Polling with a
    // non-blocking check keeps the test from hanging if none comes.
    ASSERT_TRUE(eventually([&] { return XCheckTypedWindowEvent(xlib, window, ClientMessage, &event); }, 5s));
    EXPECT_EQ(event.xclient.message_type, XInternAtom(xlib, "WM_PROTOCOLS", False));
    // In a WM_PROTOCOLS message, the first data word names the protocol, here WM_DELETE_WINDOW.
    EXPECT_EQ(static_cast<Atom>(event.xclient.data.l[0]), deleteWindow);

    XDestroyWindow(xlib, window);
    XDestroyWindow(xlib, hidden);
    XSync(xlib, False);
    // Once the window is destroyed, the same title finds nothing.
    EXPECT_EQ(directory->findWindow("Z\xC3\xBCndung aus"), 0u);
}

// Where a window manager announces _NET_CLOSE_WINDOW, the close request goes
// to it, and the windows it manages are found through its client list even
// while they are not mapped (minimised). The test plays the window manager.
TEST_F(CloseToolWindowsE2ETest, AWindowManagerThatAnnouncesClosingIsAskedToClose)
{
    const Window root = DefaultRootWindow(xlib);
    const auto atom = [&](const char* name) { return XInternAtom(xlib, name, False); };
    // Writes a property that holds one window id in format 32.
    const auto setWindows = [&](Window on, const char* property, Window value) {
        XChangeProperty(xlib, on, atom(property), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    };
    const Window check = XCreateSimpleWindow(xlib, root, 0, 0, 1, 1, 0, 0, 0);
    // A window manager is recognised by _NET_SUPPORTING_WM_CHECK on the root pointing to a window
    // that points to itself.
    setWindows(check, "_NET_SUPPORTING_WM_CHECK", check);
    setWindows(root, "_NET_SUPPORTING_WM_CHECK", check);
    const Atom closeWindow = atom("_NET_CLOSE_WINDOW");
    XChangeProperty(xlib, root, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&closeWindow), 1);
    const Window minimised = XCreateSimpleWindow(xlib, root, 0, 0, 100, 50, 0, 0, 0);
    const std::string title = "Yarrow Flasher   YRF";
    XChangeProperty(xlib, minimised, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    // The window is listed in _NET_CLIENT_LIST but never mapped, as a minimised window would be.
    setWindows(root, "_NET_CLIENT_LIST", minimised);
    // With SubstructureRedirectMask selected on the root, client messages sent to the root with
    // that mask come to this connection, as they would to a window manager. Only one client can
    // hold the mask, and no window manager runs here.
    XSelectInput(xlib, root, SubstructureRedirectMask);
    XSync(xlib, False);

    EXPECT_EQ(directory->findWindow(title), minimised);
    directory->closeWindow(minimised);
    XEvent event {};
    // The message goes to the root window, so any ClientMessage is taken; its window field names
    // the target.
    EXPECT_TRUE(eventually([&] { return XCheckTypedEvent(xlib, ClientMessage, &event); }, 5s));
    EXPECT_EQ(event.xclient.message_type, closeWindow);
    EXPECT_EQ(event.xclient.window, minimised);

    // The server outlives this test, so the fake window manager's mask and root properties must be
    // removed. Otherwise later tests would see a window manager.
    XSelectInput(xlib, root, NoEventMask);
    for (const char* property : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_CLIENT_LIST"})
        XDeleteProperty(xlib, root, atom(property));
    XDestroyWindow(xlib, minimised);
    XDestroyWindow(xlib, check);
    XSync(xlib, False);
}

}
