#include "platform/paths/PathMapper.h"
#include "platform/shell/DesktopShellOpener.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/Deadline.h"
#include "tests/support/ScopedEnv.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Runs the event loop until done or the scaled deadline has passed; it sleeps
// until an event comes. Whether it is done.
bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds quiet)
{
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
    deadline.start(kit::test::deadline(quiet));
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// A stand-in xdg-open first on PATH: it writes its process id and its
// argument into its folder, then does what the body says.
class StandIn {
public:
    explicit StandIn(const std::string& body) : path_("PATH")
    {
        const fs::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "dir=" << folder_.path().string() << "\n"
                              << "printf '%s' \"$1\" > \"$dir/argument\"\n"
                              << "printf '%s' \"$$\" > \"$dir/pid.new\" && mv \"$dir/pid.new\" \"$dir/pid\"\n"
                              << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        path_.set(folder_.path().string() + ":" + (old ? old : ""));
    }

    const fs::path& folder() const { return folder_.path(); }
    std::string argument() const { return kit::test::readFile(folder_ / "argument"); }

    // Its process id, once it has written it.
    pid_t pid() const
    {
        if (!kit::test::waitFor([&] { return fs::exists(folder_ / "pid"); }, kit::test::quiet::programStart))
            return 0;
        return static_cast<pid_t>(std::stol(kit::test::readFile(folder_ / "pid")));
    }

private:
    kit::test::TempFolder folder_;
    kit::test::ScopedEnv path_;
};

// Whether the process is there and not a zombie: running, not ended and
// not yet waited for.
bool running(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

bool gone(pid_t pid)
{
    return !fs::exists("/proc/" + std::to_string(pid));
}

TEST(DesktopShellOpener, ANonZeroEndOfTheDesktopsOpenerIsReportedLateWithTheAddressHandedOnByteForByte)
{
    kit::test::TempFolder documents;
    const std::string manual = (documents / "Handb\xFC" "ch 7.pdf").string();
    QUrl web(u"http://cti.werk/ctid/servlet/speedcall.cti"_s);
    web.setQuery(u"Telefon=0815 4711&Name=Jürgen"_s);

    struct Case {
        const char* name;
        QUrl url;
        std::string argument;
    };
    const Case cases[] = {
        {"document", QUrl::fromLocalFile(QString::fromStdString(kit::escapedFileName(manual))), manual},
        {"web address", web, "http://cti.werk/ctid/servlet/speedcall.cti?Telefon=0815%204711&Name=J%C3%BCrgen"},
        {"telnet", QUrl(u"telnet://192.168.0.10"_s), "telnet://192.168.0.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn standIn("exit 3");
        kit::DesktopShellOpener opener;
        int noProgram = 0;

        EXPECT_TRUE(opener.open(c.url, [&noProgram] { ++noProgram; }));

        EXPECT_TRUE(processEventsUntil([&] { return noProgram > 0; }, kit::test::quiet::reaction));
        EXPECT_EQ(noProgram, 1);
        EXPECT_EQ(standIn.argument(), c.argument);
    }
}

// Like xdg-open on a plain desktop, which returns only when the viewer closes.
constexpr const char* viewerOpen = "while [ ! -e \"$dir/release\" ]; do sleep 0.05; done";

void release(const StandIn& standIn)
{
    std::ofstream(standIn.folder() / "release").put('\n');
}

TEST(DesktopShellOpener, AFoundProgramIsNotReportedWhetherTheOpenerEndsAtOnceOrWhenTheViewerCloses)
{
    kit::DesktopShellOpener opener;
    int noProgram = 0;
    const auto count = [&noProgram] { ++noProgram; };
    const QUrl url(u"http://192.168.0.10"_s);

    StandIn found("exit 0");
    ASSERT_TRUE(opener.open(url, count));
    const pid_t foundPid = found.pid();
    ASSERT_NE(foundPid, 0);
    EXPECT_TRUE(processEventsUntil([&] { return gone(foundPid); }, kit::test::quiet::reaction))
        << "the opener collects its xdg-open's end";
    EXPECT_EQ(noProgram, 0);

    StandIn viewing(viewerOpen);
    ASSERT_TRUE(opener.open(url, count));
    const pid_t viewingPid = viewing.pid();
    ASSERT_NE(viewingPid, 0);
    EXPECT_TRUE(running(viewingPid)) << "open returned while xdg-open runs";
    release(viewing);
    EXPECT_TRUE(processEventsUntil([&] { return gone(viewingPid); }, kit::test::quiet::reaction));
    EXPECT_EQ(noProgram, 0);
}

TEST(DesktopShellOpener, AnOpenerThatGoesLeavesTheViewerRunning)
{
    StandIn viewing(viewerOpen);
    bool noProgram = false;
    pid_t viewingPid = 0;
    {
        kit::DesktopShellOpener opener;
        ASSERT_TRUE(opener.open(QUrl(u"http://192.168.0.10"_s), [&noProgram] { noProgram = true; }));
        viewingPid = viewing.pid();
        ASSERT_NE(viewingPid, 0);
    }
    EXPECT_TRUE(running(viewingPid));

    release(viewing);
    int status = -1;
    EXPECT_TRUE(kit::test::waitFor([&] { return ::waitpid(viewingPid, &status, WNOHANG) == viewingPid; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it ended on its own, not killed";
    QCoreApplication::processEvents();
    EXPECT_FALSE(noProgram);
}

TEST(DesktopShellOpener, WithoutAnOpenerOnThePathNothingIsHandedOver)
{
    kit::test::TempFolder empty;
    kit::test::ScopedEnv path("PATH", empty.path().string());
    kit::DesktopShellOpener opener;
    bool noProgram = false;

    EXPECT_FALSE(opener.open(QUrl(u"http://192.168.0.10"_s), [&noProgram] { noProgram = true; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(noProgram);
}

}
