#include "platform/clock/SystemClock.h"
#include "platform/paths/PathMapper.h"
#include "platform/process/NativeProcessStarter.h"
#include "platform/process/WatcherFailure.h"
#include "platform/shell/DesktopShellOpener.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/Deadline.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingProcessStarter.h"
#include "tests/support/ScopedEnv.h"

#include <QCoreApplication>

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
using kit::test::processEventsUntil;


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

// The kit's starter, with no program folder: xdg-open comes from PATH.
struct Starter {
    kit::PathMapper paths {{}};
    kit::NativeProcessStarter processes {paths, {}, {}};
    kit::SystemClock clock;
};

// xdg-open's exit code is its answer, heard late: 3 no program, 1 a wrong
// call, 2 a file that is not there; 4 (the program it found failed) and 0
// are no failure of the hand-off. The address reaches it byte for byte.
TEST(DesktopShellOpener, TheOpenersAnswerIsHeardLateWithTheAddressHandedOnByteForByte)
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
    const std::pair<int, kit::HandOffEnd> answers[] = {
        {3, kit::HandOffEnd::NoProgram}, {1, kit::HandOffEnd::BadCall}, {2, kit::HandOffEnd::NotFound},
        {4, kit::HandOffEnd::Opened},    {0, kit::HandOffEnd::Opened},
    };
    Starter starter;
    for (const Case& c : cases) {
        for (const auto& [code, expected] : answers) {
            SCOPED_TRACE(testing::Message() << c.name << ", exit code " << code);
            StandIn standIn("exit " + std::to_string(code));
            kit::DesktopShellOpener opener(starter.processes, starter.clock);
            std::vector<kit::HandOffEnd> heard;

            EXPECT_TRUE(opener.open(c.url, [&heard](kit::HandOffEnd end) { heard.push_back(end); }));

            EXPECT_TRUE(processEventsUntil([&] { return !heard.empty(); }, kit::test::quiet::reaction));
            EXPECT_EQ(heard, std::vector {expected});
            EXPECT_EQ(standIn.argument(), c.argument);
        }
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
    Starter starter;
    kit::DesktopShellOpener opener(starter.processes, starter.clock);
    int noProgram = 0;
    int heard = 0;
    const auto count = [&noProgram, &heard](kit::HandOffEnd end) {
        ++heard;
        noProgram += end != kit::HandOffEnd::Opened;
    };
    const QUrl url(u"http://192.168.0.10"_s);

    StandIn found("exit 0");
    ASSERT_TRUE(opener.open(url, count));
    const pid_t foundPid = found.pid();
    ASSERT_NE(foundPid, 0);
    EXPECT_TRUE(processEventsUntil([&] { return gone(foundPid) && heard == 1; }, kit::test::quiet::reaction))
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
    Starter starter;
    {
        kit::DesktopShellOpener opener(starter.processes, starter.clock);
        ASSERT_TRUE(opener.open(QUrl(u"http://192.168.0.10"_s), [&noProgram](kit::HandOffEnd) { noProgram = true; }));
        viewingPid = viewing.pid();
        ASSERT_NE(viewingPid, 0);
    }
    EXPECT_TRUE(running(viewingPid));

    release(viewing);
    EXPECT_TRUE(processEventsUntil([&] { return gone(viewingPid); }, kit::test::quiet::reaction))
        << "it ended on its own, not killed";
    EXPECT_FALSE(noProgram);
}

TEST(DesktopShellOpener, WithoutAnOpenerOnThePathNothingIsHandedOver)
{
    kit::test::TempFolder empty;
    kit::test::ScopedEnv path("PATH", empty.path().string());
    Starter starter;
    kit::DesktopShellOpener opener(starter.processes, starter.clock);
    bool noProgram = false;

    EXPECT_FALSE(opener.open(QUrl(u"http://192.168.0.10"_s), [&noProgram](kit::HandOffEnd) { noProgram = true; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(noProgram);
}

// Without the kit's own watcher no program starts at all: that is said, not
// taken for a desktop without an opener.
TEST(DesktopShellOpener, AMissingWatcherIsNamedNotTakenForAMissingOpener)
{
    kit::test::TempFolder bin;
    kit::PathMapper paths {{}};
    kit::NativeProcessStarter processes(paths, {}, {}, bin / "kit-runwatch");
    kit::SystemClock clock;
    kit::DesktopShellOpener opener(processes, clock);
    try {
        opener.open(QUrl(u"http://192.168.0.10"_s), [](kit::HandOffEnd) {});
        ADD_FAILURE() << "handed over without the watcher";
    } catch (const kit::AppError& error) {
        EXPECT_EQ(error.number, kit::watcherUnusableNumber);
    }
}

// A hand-off under way is shown, and a second one of the same address while
// it is pending starts nothing and gives no second answer: a user who clicks
// again while xdg-open searches gets one box, not two.
TEST(DesktopShellOpener, AHandOffUnderWayIsShownAndNotRepeated)
{
    StandIn slow(viewerOpen + std::string("\nexit 3"));
    Starter starter;
    std::vector<QString> notices;
    kit::DesktopShellOpener opener(starter.processes, starter.clock, [&notices](const QString& text) { notices.push_back(text); });
    const QUrl manual = QUrl::fromLocalFile(u"/tmp/Manual.pdf"_s);
    int answers = 0;
    const auto count = [&answers](kit::HandOffEnd) { ++answers; };

    EXPECT_TRUE(opener.open(manual, count));
    ASSERT_NE(slow.pid(), 0);
    EXPECT_TRUE(opener.open(manual, count));
    EXPECT_EQ(notices, std::vector {u"Übergabe an den Desktop: Manual.pdf"_s});

    release(slow);
    EXPECT_TRUE(processEventsUntil([&] { return answers > 0; }, kit::test::quiet::reaction));
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(notices.back(), QString()) << "nothing under way any more";
}

// An opener over a starter that starts nothing, on a clock the test moves.
struct Recorded {
    kit::RecordingProcessStarter processes;
    kit::FakeClock clock;
    std::vector<QString> notices;
    std::vector<kit::HandOffEnd> answers;

    std::function<void(const QString&)> notice()
    {
        return [this](const QString& text) { notices.push_back(text); };
    }
    std::function<void(kit::HandOffEnd)> answer()
    {
        return [this](kit::HandOffEnd end) { answers.push_back(end); };
    }
};

// An xdg-open that has not answered within the search time has found its
// program and waits for it: the hand-off is no longer under way, so a new
// click starts a new one, and the old one's late answer still gives its box.
TEST(DesktopShellOpener, AHandOffPastItsSearchTimeLetsANewOneStartAndIsStillHeard)
{
    Recorded recorded;
    kit::DesktopShellOpener opener(recorded.processes, recorded.clock, recorded.notice());
    const QUrl manual = QUrl::fromLocalFile(u"/tmp/Manual.pdf"_s);

    EXPECT_TRUE(opener.open(manual, recorded.answer()));
    recorded.clock.advance(kit::DesktopShellOpener::SearchTime - 1ms);
    EXPECT_TRUE(opener.open(manual, recorded.answer()));
    EXPECT_EQ(recorded.processes.starts.size(), 1u) << "still looking for a program";

    recorded.clock.advance(1ms);
    EXPECT_TRUE(opener.open(manual, recorded.answer()));
    ASSERT_EQ(recorded.processes.starts.size(), 2u);
    EXPECT_EQ(recorded.notices, (std::vector {u"Übergabe an den Desktop: Manual.pdf"_s, QString(),
                                             u"Übergabe an den Desktop: Manual.pdf"_s}));

    recorded.processes.endProgram(1, 3);
    EXPECT_EQ(recorded.answers, std::vector {kit::HandOffEnd::NoProgram}) << "the late answer is heard";
    EXPECT_EQ(recorded.notices.back(), u"Übergabe an den Desktop: Manual.pdf"_s) << "the new hand-off is under way";
    recorded.processes.endProgram(2, 0);
    EXPECT_EQ(recorded.answers, (std::vector {kit::HandOffEnd::NoProgram, kit::HandOffEnd::Opened}));
    EXPECT_EQ(recorded.notices.back(), QString());
}

// The notice goes when the search time is over, without another click.
TEST(DesktopShellOpener, TheNoticeGoesWhenTheSearchTimeIsOver)
{
    Recorded recorded;
    kit::DesktopShellOpener opener(recorded.processes, recorded.clock, recorded.notice(), 20ms);
    EXPECT_TRUE(opener.open(QUrl(u"http://192.168.0.10"_s), recorded.answer()));
    EXPECT_EQ(recorded.notices, std::vector {u"Übergabe an den Desktop: http://192.168.0.10"_s});
    recorded.clock.advance(20ms);
    EXPECT_TRUE(processEventsUntil([&] { return recorded.notices.back().isEmpty(); }, kit::test::quiet::reaction));
}

// Addresses are named readably, as typed: decoded, a mail by its recipient;
// what is under way at once is named in the order it was handed over.
TEST(DesktopShellOpener, TheNoticeNamesAddressesReadably)
{
    QUrl mail(u"mailto:j%C3%BCrgen.m%C3%BCller@example.com"_s);
    mail.setQuery(u"subject=Quilmar Version: 7.1&Body=Sehr geehrter Quilmar Entwickler,%20%0D%0A"_s);
    Recorded recorded;
    kit::DesktopShellOpener opener(recorded.processes, recorded.clock, recorded.notice());

    EXPECT_TRUE(opener.open(mail, recorded.answer()));
    EXPECT_EQ(recorded.notices.back(), u"Übergabe an den Desktop: mailto:jürgen.müller@example.com"_s);
    EXPECT_TRUE(opener.open(QUrl(u"telnet://192.168.0.10"_s), recorded.answer()));
    EXPECT_TRUE(opener.open(QUrl(u"http://cti.werk/Anleitung%20f%C3%BCr%20Kunden.pdf"_s), recorded.answer()));
    EXPECT_EQ(recorded.notices.back(), u"Übergabe an den Desktop: mailto:jürgen.müller@example.com, "
                                       u"telnet://192.168.0.10, http://cti.werk/Anleitung für Kunden.pdf"_s);
    EXPECT_EQ(recorded.processes.starts[0].arguments, QStringList {QString::fromLatin1(mail.toEncoded())})
        << "xdg-open gets the whole address";
}

}
