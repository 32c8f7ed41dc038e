// The suite's programs closed on a real X server: a virtual display (Xvfb, no
// window manager) with stand-in tool windows.
#include "core/windows/ToolWindowCloser.h"

#include "platform/clock/SystemClock.h"
#include "platform/windows/X11WindowDirectory.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<char*> argv {const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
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

bool hasExited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid)
{
    if (pid > 0 && kill(pid, SIGTERM) == 0)
        waitpid(pid, nullptr, 0);
}

// A virtual X server on a display number it picks itself among the free ones.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        pid_ = spawn("Xvfb", {"-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "800x600x24"}, environment);
        close(fds[1]);
        std::string number;
        pollfd readable {fds[0], POLLIN, 0};
        char c = 0;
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
    static void SetUpTestSuite()
    {
        display = new VirtualDisplay;
        if (!display->name().empty())
            setenv("DISPLAY", display->name().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
        xlib = XOpenDisplay(display->name().c_str());
        ASSERT_NE(xlib, nullptr);
        directory = kit::X11WindowDirectory::open();
        ASSERT_NE(directory, nullptr);
        folder = fs::temp_directory_path() / ("kit-close-e2e-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override
    {
        for (pid_t pid : started)
            stop(pid);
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
        const pid_t pid = spawn(program, arguments,
                                {"DISPLAY=" + display->name(), "QT_QPA_PLATFORM=xcb", "HOME=" + folder.string(),
                                 "XDG_RUNTIME_DIR=" + folder.string()});
        started.push_back(pid);
        return pid;
    }

    // Mapped top-level windows with the title, counted straight from the server.
    int countWindows(const std::string& title)
    {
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
                found += title == name;
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    static VirtualDisplay* display;
    Display* xlib = nullptr;
    std::unique_ptr<kit::X11WindowDirectory> directory;
    fs::path folder;
    std::vector<pid_t> started;
};

VirtualDisplay* CloseToolWindowsE2ETest::display = nullptr;

TEST_F(CloseToolWindowsE2ETest, ClosesTheToolSetsAndTheServerButNotALookAlike)
{
    const std::string toolSet = standIn("Rigbox32", "Rigbox_32");
    const std::string server = standIn("CorvaneServer", "CORVANE Server");
    const std::string lookAlike = standIn("Rigbox32Old", "Rigbox 32");
    const pid_t toolSet1 = start(toolSet, {"-a", "b c", ""});
    const pid_t toolSet2 = start(toolSet);
    const pid_t serverPid = start(server);
    const pid_t lookAlikePid = start(lookAlike);
    ASSERT_TRUE(eventually([&] {
        return countWindows("Rigbox_32") == 2 && countWindows("CORVANE Server") == 1 && countWindows("Rigbox 32") == 1;
    }));

    kit::SystemClock clock;
    quilmar::ToolWindowCloser closer(*directory, clock, [] { return false; });
    closer.CloseToolWindows();

    EXPECT_TRUE(eventually([&] { return hasExited(toolSet1) && hasExited(toolSet2) && hasExited(serverPid); }, 5s));
    EXPECT_EQ(countWindows("Rigbox_32"), 0);
    EXPECT_EQ(countWindows("CORVANE Server"), 0);
    EXPECT_EQ(countWindows("Rigbox 32"), 1);
    EXPECT_FALSE(hasExited(lookAlikePid));
    EXPECT_NE(directory->findWindow("Rigbox 32"), 0u);

    // Every start left one line with its arguments, each kept apart.
    std::ifstream log(folder / "Rigbox32.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    EXPECT_THAT(lines, testing::UnorderedElementsAre(R"("-a" "b c" "")", ""));
}

// A plain X client that names its window only in WM_NAME (Latin-1) is found
// by its title and asked to close through WM_DELETE_WINDOW, as no window
// manager runs.
TEST_F(CloseToolWindowsE2ETest, FindsWindowsNamedTheOldWayAndAsksThemToClose)
{
    const Window window = XCreateSimpleWindow(xlib, DefaultRootWindow(xlib), 0, 0, 100, 50, 0, 0, 0);
    XStoreName(xlib, window, "Z\xFCndung aus");
    Atom deleteWindow = XInternAtom(xlib, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(xlib, window, &deleteWindow, 1);
    const Window hidden = XCreateSimpleWindow(xlib, DefaultRootWindow(xlib), 0, 0, 100, 50, 0, 0, 0);
    XStoreName(xlib, hidden, "Hidden tool");
    XMapWindow(xlib, window);
    XSync(xlib, False);

    ASSERT_TRUE(eventually([&] { return directory->findWindow("Z\xC3\xBCndung aus") == window; }, 5s));
    EXPECT_EQ(directory->findWindow("Hidden tool"), 0u) << "a window never shown is no running program's window";

    directory->closeWindow(window);
    XEvent event {};
    ASSERT_TRUE(eventually([&] { return XCheckTypedWindowEvent(xlib, window, ClientMessage, &event); }, 5s));
    EXPECT_EQ(event.xclient.message_type, XInternAtom(xlib, "WM_PROTOCOLS", False));
    EXPECT_EQ(static_cast<Atom>(event.xclient.data.l[0]), deleteWindow);

    XDestroyWindow(xlib, window);
    XDestroyWindow(xlib, hidden);
    XSync(xlib, False);
    EXPECT_EQ(directory->findWindow("Z\xC3\xBCndung aus"), 0u);
}

}
