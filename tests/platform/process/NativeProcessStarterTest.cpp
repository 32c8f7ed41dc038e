#include "platform/error/AppError.h"
#include "platform/process/NativeProcessStarter.h"
#include "platform/process/WatcherFailure.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/Deadline.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

namespace fs = std::filesystem;

// A program that writes its working folder and then each argument, every
// item ended by a NUL, into "record" of the fixture's drive.
const std::string recorder = "#!/bin/sh\n"
                             "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } | tr '\\n' '\\000' > \"$0.record.tmp\"\n"
                             "mv \"$0.record.tmp\" \"$0.record\"\n";

class NativeProcessStarterTest : public testing::Test {
protected:
    NativeProcessStarterTest()
    {
        fs::create_directories(drive / "Tools");
        fs::create_directories(drive / "Quilmar");
    }

    fs::path writeProgram(const fs::path& file, const std::string& text, bool executable = true)
    {
        kit::test::writeFile(file, text);
        if (executable)
            fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
        return file;
    }

    // The record a started recorder leaves, as NUL-ended items.
    static std::vector<std::string> waitForRecord(const fs::path& program)
    {
        const fs::path record = program.string() + ".record";
        for (int round = 0; round < 500 && !fs::exists(record); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record, std::ios::binary);
        std::vector<std::string> items;
        std::string item;
        while (std::getline(in, item, '\0'))
            items.push_back(item);
        return items;
    }

    static int errorNumber(kit::ProcessStarter& starter, const kit::ProcessStart& request)
    {
        try {
            starter.start(request);
        } catch (const kit::AppError& error) {
            return error.number;
        }
        return 0;
    }

    kit::test::TempFolder folder;
    fs::path drive{folder / "c"};
    kit::PathMapper paths{{{"C:", drive}}};
    kit::NativeProcessStarter starter{paths, drive / "Quilmar", {}};
};

TEST_F(NativeProcessStarterTest, ArgumentsArriveOneByOneInTheWorkingFolder)
{
    const fs::path program = writeProgram(drive / "Tools" / "report", recorder);
    const QStringList arguments{u"send"_s, u"a b"_s, u"x; touch pwned && echo $(id) `id` | cat > y \"q\" 'r' *"_s, u""_s};
    starter.start({u"C:\\TOOLS\\REPORT"_s, arguments, u"C:\\tools"_s, kit::WindowStyle::MinimizedFocus});

    const std::vector<std::string> record = waitForRecord(program);
    ASSERT_EQ(record.size(), 5u);
    EXPECT_EQ(fs::path(record[0]), fs::canonical(drive / "Tools"));
    for (int i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(record[i + 1], arguments[i].toStdString());
    EXPECT_FALSE(fs::exists(drive / "Tools" / "pwned"));
    EXPECT_FALSE(fs::exists(drive / "Tools" / "y"));
}

TEST_F(NativeProcessStarterTest, WindowsNameFindsTheNativeProgramWithOrWithoutExe)
{
    struct Case {
        const char* file;
        QString program;
    };
    const Case cases[] = {
        {"net", u"C:\\Tools\\NET.EXE"_s},
        {"net", u"C:\\Tools\\net"_s},
        {"setup.exe", u"C:\\Tools\\Setup"_s},
        {"setup.exe", u"C:\\Tools\\setup.exe"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        const fs::path program = writeProgram(drive / "Tools" / c.file, recorder);
        fs::remove(program.string() + ".record");
        starter.start({c.program, {u"x"_s}, {}, kit::WindowStyle::NormalFocus});
        EXPECT_EQ(waitForRecord(program).size(), 2u);
        fs::remove(program);
    }
}

TEST_F(NativeProcessStarterTest, NameWithoutFolderIsSearchedInTheProgramFolderThenOnPath)
{
    const fs::path searched = folder / "bin";
    fs::create_directories(searched);
    kit::test::ScopedEnv path("PATH");
    path.set(searched.string() + ":" + std::getenv("PATH"));
    struct Case {
        std::vector<fs::path> files;
        QString program;
        fs::path started;
    };
    const Case cases[] = {
        {{drive / "Quilmar" / "Lumitak"}, u"Lumitak.exe"_s, drive / "Quilmar" / "Lumitak"},
        {{drive / "Quilmar" / "Lumitak"}, u"LUMITAK"_s, drive / "Quilmar" / "Lumitak"},
        {{drive / "Quilmar" / "zifferon.EXE"}, u"Zifferon.exe"_s, drive / "Quilmar" / "zifferon.EXE"},
        {{drive / "Quilmar" / "Munvale", searched / "Munvale"}, u"Munvale.exe"_s, drive / "Quilmar" / "Munvale"},
        {{searched / "ipconfig"}, u"ipconfig.exe"_s, searched / "ipconfig"},
        {{searched / "Notepad"}, u"notepad.exe"_s, searched / "Notepad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        for (const fs::path& file : c.files)
            writeProgram(file, recorder);
        starter.start({c.program, {u"x"_s}, {}, kit::WindowStyle::NormalFocus});
        EXPECT_EQ(waitForRecord(c.started).size(), 2u);
        for (const fs::path& file : c.files) {
            EXPECT_EQ(fs::exists(file.string() + ".record"), file == c.started) << file;
            fs::remove(file);
            fs::remove(file.string() + ".record");
        }
    }
}

TEST_F(NativeProcessStarterTest, FailuresMapToTheKitsErrorNumbers)
{
    writeProgram(drive / "Tools" / "plain.txt", "text", false);
    writeProgram(drive / "Tools" / "tool", recorder);
    struct Case {
        QString program;
        QString workingFolder;
        int number;
    };
    const Case cases[] = {
        {u"C:\\Tools\\missing.exe"_s, {}, 53},
        {u"C:\\Nowhere\\tool.exe"_s, {}, 76},
        {u"C:\\Tools\\tool"_s, u"C:\\Nowhere"_s, 76},
        {u"C:\\Tools\\plain.txt"_s, {}, 5},
        {u"   "_s, {}, 5},
        {u"no-such-program-anywhere.exe"_s, {}, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(errorNumber(starter, {c.program, {}, c.workingFolder, kit::WindowStyle::NormalFocus}), c.number);
    }
}

TEST_F(NativeProcessStarterTest, WindowsExecutableRunsThroughThePeRunner)
{
    writeProgram(drive / "Tools" / "flash.exe", "MZ\x90\x00 not really a program", false);
    EXPECT_EQ(errorNumber(starter, {u"C:\\Tools\\flash.exe"_s, {}, {}, kit::WindowStyle::NormalFocus}), 5);

    const fs::path runner = writeProgram(drive / "runner", recorder);
    kit::NativeProcessStarter withRunner(paths, {}, runner);
    withRunner.start({u"C:\\TOOLS\\FLASH.EXE"_s, {u"-a"_s}, {}, kit::WindowStyle::NormalFocus});
    const std::vector<std::string> record = waitForRecord(runner);
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(fs::path(record[1]), drive / "Tools" / "flash.exe");
    EXPECT_EQ(record[2], "-a");
}

TEST_F(NativeProcessStarterTest, FileArgumentsReachTheProgramInTheFormItReads)
{
    fs::create_directories(drive / "My Files");
    kit::test::writeFile(drive / "My Files" / "quilmar.ini", "");
    const QString file = u"C:\\MY FILES\\QUILMAR.INI"_s;

    // A native program: the native path of the existing file, one argument.
    const fs::path editor = writeProgram(drive / "Tools" / "editor", recorder);
    starter.startWithFile(u"C:\\Tools\\editor"_s, file, kit::WindowStyle::NormalFocus);
    std::vector<std::string> record = waitForRecord(editor);
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(fs::path(record[1]), drive / "My Files" / "quilmar.ini");

    // A Windows program: the Windows form, spelled as the file is.
    writeProgram(drive / "Tools" / "write.exe", "MZ\x90\x00 not really a program", false);
    const fs::path runner = writeProgram(drive / "runner", recorder);
    kit::NativeProcessStarter withRunner(paths, {}, runner);
    withRunner.startWithFile(u"C:\\Tools\\write.exe"_s, file, kit::WindowStyle::NormalFocus);
    record = waitForRecord(runner);
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[2], "C:\\My Files\\quilmar.ini");

    // A program that is not there fails as in a plain start.
    try {
        starter.startWithFile(u"C:\\Tools\\missing"_s, file, kit::WindowStyle::NormalFocus);
        ADD_FAILURE() << "no such program";
    } catch (const kit::AppError& error) {
        EXPECT_EQ(error.number, 53);
    }
}

}

namespace {

// Ends when "<program>.go" appears; tells it runs by "<program>.started",
// which holds its process id and its parent's.
const std::string waiter = "#!/bin/sh\n"
                           "echo \"$$ $PPID\" > \"$0.started.tmp\" && mv \"$0.started.tmp\" \"$0.started\"\n"
                           "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n";

bool waitUntil(const std::function<bool()>& done)
{
    for (int round = 0; round < 1000 && !done(); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// A started waiter's process and its watcher's, once it runs.
struct Started {
    pid_t program = 0;
    pid_t watcher = 0;
};

Started waitForStart(const fs::path& program)
{
    Started started;
    if (kit::test::waitFor([&] { return fs::exists(program.string() + ".started"); }, kit::test::quiet::programStart))
        std::istringstream(kit::test::readFile(program.string() + ".started")) >> started.program >> started.watcher;
    return started;
}

bool gone(pid_t process)
{
    return !fs::exists("/proc/" + std::to_string(process));
}

// The kit collects its children through its descriptors' events; waits for
// what /proc shows also look again this often.
constexpr std::chrono::milliseconds lookAtProc(20);


bool ended(kit::ProcessStarter& starter, qint64 id)
{
    return starter.runState(id) == kit::RunState::Ended;
}

// A started process counts as ended once it has exited or was killed; an id
// this starter did not give never does.
TEST_F(NativeProcessStarterTest, AStartedProcessIsKnownToHaveEnded)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "exits");
        const fs::path program = writeProgram(drive / "Tools" / (killed ? "killed" : "exits"), waiter);
        const qint64 id = starter.start({QString::fromStdString(program.string()), {}, QString(), kit::WindowStyle::Hidden});
        const Started started = waitForStart(program);
        ASSERT_NE(started.program, 0);
        EXPECT_EQ(starter.runState(id), kit::RunState::Running);
        if (killed)
            ::kill(started.program, SIGKILL);
        else
            kit::test::writeFile(program.string() + ".go", "");
        EXPECT_TRUE(waitUntil([&] { return ended(starter, id); }));
    }
    EXPECT_EQ(starter.runState(::getpid()), kit::RunState::Running);
}

}

namespace {

// Ways a program hands its work to a child and returns at once, the child
// staying in the program's session, leaving it, or orphaned on purpose: the
// run goes on, its own process ended, until the child has ended.
TEST_F(NativeProcessStarterTest, AProgramHasEndedOnlyWhenEveryProcessItStartedHasEnded)
{
    struct Case {
        const char* name;
        // The shell's words that start the child.
        std::string handOff;
    };
    const Case cases[] = {
        {"in the background", ""},
        {"in a session of its own", "setsid"},
        {"orphaned in a session of its own", "( setsid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A child of its own for each case: one left waiting never sees another's go.
        const fs::path child = writeProgram(drive / "Tools" / ("child" + std::to_string(&c - cases)), waiter);
        const std::string start = c.handOff + " \"" + child.string() + "\" &" + (c.handOff.starts_with('(') ? " )" : "");
        const fs::path program = writeProgram(drive / "Tools" / "launcher", "#!/bin/sh\n" + start + "\nexit 0\n");
        const qint64 id = starter.start({QString::fromStdString(program.string()), {}, QString(), kit::WindowStyle::Hidden});
        ASSERT_NE(waitForStart(child).program, 0);
        EXPECT_TRUE(kit::test::waitFor([&] { return starter.runState(id) == kit::RunState::Leftovers; },
                                       kit::test::quiet::programEnd))
            << "the program itself has returned";
        kit::test::writeFile(child.string() + ".go", "");
        EXPECT_TRUE(kit::test::waitFor([&] { return ended(starter, id); }, kit::test::quiet::programEnd));
    }
}

// The program and its watcher get only the standard channels (the watcher
// its channel to the kit besides), every signal at its default and none
// blocked, whatever the kit holds open, ignores or blocks; the watcher runs
// under its own name. So no process below the kit keeps a file or a lock of
// the kit's.
TEST_F(NativeProcessStarterTest, NoProcessBelowTheKitHoldsAFileOfTheKit)
{
    const fs::path kitFile = drive / "quilmar.ini";
    kit::test::writeFile(kitFile, "[APP]\n");
    const int held = ::open(kitFile.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ::sigaction(SIGUSR1, &ignore, &before);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

    // It parks in a program that changes nothing of its own (a shell blocks
    // signals around its every fork) until it is killed.
    const fs::path program = writeProgram(drive / "Tools" / "holder", "#!/bin/sh\n"
                                                                       "echo \"$$ $PPID\" > \"$0.tmp\"\n"
                                                                       "mv \"$0.tmp\" \"$0.started\"\n"
                                                                       "exec tail -f /dev/null\n");
    const qint64 id = starter.start({QString::fromStdString(program.string()), {}, QString(), kit::WindowStyle::Hidden});
    const Started started = waitForStart(program);
    ASSERT_TRUE(kit::test::waitFor(
        [&] { return kit::test::readFile("/proc/" + std::to_string(started.program) + "/comm") == "tail\n"; },
        kit::test::quiet::programStart));
    ::pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
    ::sigaction(SIGUSR1, &before, nullptr);
    ::close(held);
    ASSERT_NE(started.program, 0);

    const auto descriptors = [](pid_t process) {
        std::map<int, fs::path> open;
        for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd")) {
            std::error_code error;
            open[std::stoi(entry.path().filename().string())] = fs::read_symlink(entry.path(), error);
        }
        return open;
    };
    const auto status = [](pid_t process, const std::string& field) {
        std::istringstream lines(kit::test::readFile("/proc/" + std::to_string(process) + "/status"));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with(field + ":"))
                return line.substr(line.find_first_not_of(" \t", field.size() + 1));
        }
        return std::string();
    };
    // Signals 32 and 33 are glibc's own, which no program can set.
    const auto userSignals = [&status](pid_t process, const std::string& field) {
        return std::stoull(status(process, field), nullptr, 16) & ~0x180000000ULL;
    };
    for (const pid_t process : {started.program, started.watcher}) {
        SCOPED_TRACE(process == started.program ? "program" : "watcher");
        for (const auto& [fd, target] : descriptors(process))
            EXPECT_NE(target, kitFile) << "descriptor " << fd;
        EXPECT_EQ(userSignals(process, "SigIgn"), 0u);
        EXPECT_EQ(userSignals(process, "SigBlk"), 0u);
    }
    const auto watcherHolds = descriptors(started.watcher);
    EXPECT_EQ(watcherHolds.size(), 4u) << "the standard channels and its channel to the kit";
    EXPECT_EQ(status(started.watcher, "Name"), "kit-runwatch");
    EXPECT_EQ(::getsid(started.program), started.watcher) << "a session of its own";

    ::kill(started.program, SIGKILL);
    EXPECT_TRUE(waitUntil([&] { return ended(starter, id); }));
}

// A run's watcher is collected from the event loop as soon as the run ends,
// with nobody asking: no zombie is left. Each id answers for its own run,
// also once later runs have started.
TEST_F(NativeProcessStarterTest, EveryEndedRunIsCollectedAndKeepsItsOwnId)
{
    const fs::path quick = writeProgram(drive / "Tools" / "quick", waiter);
    kit::test::writeFile(quick.string() + ".go", "");
    const qint64 first = starter.start({QString::fromStdString(quick.string()), {}, QString(), kit::WindowStyle::Hidden});
    const Started started = waitForStart(quick);
    ASSERT_NE(started.watcher, 0);
    EXPECT_TRUE(kit::test::processEventsUntil([&] { return gone(started.watcher); }, kit::test::quiet::programEnd, lookAtProc))
        << "the ended watcher is no zombie";

    const fs::path slow = writeProgram(drive / "Tools" / "slow", waiter);
    const qint64 second = starter.start({QString::fromStdString(slow.string()), {}, QString(), kit::WindowStyle::Hidden});
    ASSERT_NE(waitForStart(slow).program, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(starter.runState(first), kit::RunState::Ended);
    EXPECT_EQ(starter.runState(second), kit::RunState::Running);
    kit::test::writeFile(slow.string() + ".go", "");
    EXPECT_TRUE(waitUntil([&] { return ended(starter, second); }));
}

// A killed watcher is not the end of the run: the program is followed
// without it until it has ended, and what it may have left is then no longer
// seen, never taken for ended.
TEST_F(NativeProcessStarterTest, AKilledWatcherDoesNotEndTheRun)
{
    // The orphaned program comes to this process, which collects it as an
    // init that reaps would.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0);
    const fs::path program = writeProgram(drive / "Tools" / "watched", waiter);
    const qint64 id = starter.start({QString::fromStdString(program.string()), {}, QString(), kit::WindowStyle::Hidden});
    const Started started = waitForStart(program);
    ASSERT_NE(started.watcher, 0);

    ::kill(started.watcher, SIGKILL);
    EXPECT_TRUE(kit::test::processEventsUntil([&] { return gone(started.watcher); }, kit::test::quiet::programEnd, lookAtProc));
    EXPECT_EQ(starter.runState(id), kit::RunState::Running);

    kit::test::writeFile(program.string() + ".go", "");
    int status = 0;
    EXPECT_EQ(::waitpid(started.program, &status, 0), started.program);
    EXPECT_TRUE(waitUntil([&] { return starter.runState(id) == kit::RunState::Unseen; }));
    ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
}

// A launcher whose child leaves its session and flashes on after the
// launcher has returned; its watcher is killed (a task manager, the OOM
// killer) or stopped while both run. The launcher's end is told when it
// comes, never at the watcher's loss, and the run never counts as ended
// while the kit cannot see the child: only the watcher, run again, ends it.
TEST_F(NativeProcessStarterTest, AKilledOrStoppedWatcherNeverEndsTheRunNorTellsTheProgramsEndEarly)
{
    for (const int signal : {SIGKILL, SIGSTOP}) {
        SCOPED_TRACE(signal == SIGKILL ? "killed" : "stopped");
        const std::string name = std::to_string(signal);
        const fs::path child = writeProgram(drive / "Tools" / ("child" + name), waiter);
        const fs::path launcher = writeProgram(drive / "Tools" / ("launcher" + name),
                                               "#!/bin/sh\n"
                                               "echo \"$$ $PPID\" > \"$0.started.tmp\" && mv \"$0.started.tmp\" \"$0.started\"\n"
                                               "setsid \"" + child.string() + "\" &\n"
                                               "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n"
                                               "exit 3\n");
        const qint64 id = starter.start({QString::fromStdString(launcher.string()), {}, QString(), kit::WindowStyle::Hidden});
        std::optional<int> told;
        starter.whenProgramEnds(id, [&told](int exitCode) { told = exitCode; });
        const Started launched = waitForStart(launcher);
        const Started flashing = waitForStart(child);
        ASSERT_NE(launched.watcher, 0);
        ASSERT_NE(flashing.program, 0);
        ASSERT_NE(::getsid(flashing.program), ::getsid(launched.program)) << "the child left the session";

        ::kill(launched.watcher, signal);
        if (signal == SIGKILL) {
            EXPECT_TRUE(kit::test::processEventsUntil([&] { return gone(launched.watcher); }, kit::test::quiet::programEnd,
                                                      lookAtProc));
        } else {
            EXPECT_TRUE(kit::test::waitFor([&] { return kit::test::readFile("/proc/" + std::to_string(launched.watcher)
                                                                            + "/stat").find(") T ") != std::string::npos; },
                                           kit::test::quiet::programEnd));
        }
        EXPECT_EQ(starter.runState(id), kit::RunState::Running) << "the launcher runs";
        EXPECT_FALSE(told.has_value()) << "the launcher has not ended";

        kit::test::writeFile(launcher.string() + ".go", "");
        EXPECT_TRUE(kit::test::processEventsUntil([&] { return told.has_value(); }, kit::test::quiet::programEnd));
        EXPECT_EQ(told, -1) << "its code went with the watcher";
        EXPECT_EQ(starter.runState(id), kit::RunState::Unseen) << "its child may still work";

        kit::test::writeFile(child.string() + ".go", "");
        if (signal == SIGKILL) {
            EXPECT_TRUE(kit::test::waitFor([&] { return gone(flashing.program); }, kit::test::quiet::programEnd));
            EXPECT_EQ(starter.runState(id), kit::RunState::Unseen) << "what the kit cannot see never counts as ended";
        } else {
            ::kill(launched.watcher, SIGCONT);
            EXPECT_TRUE(kit::test::processEventsUntil([&] { return ended(starter, id); }, kit::test::quiet::programEnd));
        }
    }
}

// Where the watcher is missing or cannot run, every start fails with one
// message that names it and where it was looked for.
TEST_F(NativeProcessStarterTest, AWatcherThatCannotRunIsNamedWithWhereItWasLookedFor)
{
    const fs::path program = writeProgram(drive / "Tools" / "tool", recorder);
    struct Case {
        const char* name;
        std::optional<std::string> content;
        bool executable;
        std::string says;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, "fehlt"},
        {"not executable", std::string("#!/bin/sh\n"), false, "ist nicht ausführbar"},
        {"no program", std::string("\x7f" "ELF broken"), true, "ist nicht ausführbar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bin = folder / c.name;
        fs::create_directories(bin);
        const fs::path watcher = bin / "kit-runwatch";
        if (c.content)
            writeProgram(watcher, *c.content, c.executable);
        kit::NativeProcessStarter withoutWatcher(paths, {}, {}, watcher);
        try {
            withoutWatcher.start({QString::fromStdString(program.string()), {}, QString(), kit::WindowStyle::Hidden});
            ADD_FAILURE() << "started without its watcher";
        } catch (const kit::AppError& error) {
            EXPECT_EQ(error.number, kit::watcherUnusableNumber);
            EXPECT_EQ(error.description, QString::fromStdString("Das Programm kit-runwatch, über das jedes Programm "
                                                                "gestartet wird, " + c.says + ": " + watcher.string()));
        }
    }
}

// Run under kit-refused-calls old-kernel, the kernel answers as one before Linux 5.3; the
// tests above then run on the fallbacks.
TEST(OldKernel, TheFilterAnswersAsAnOldKernel)
{
    if (!std::getenv("KIT_OLD_KERNEL"))
        GTEST_SKIP() << "runs on this machine's kernel";
    errno = 0;
    EXPECT_EQ(::syscall(SYS_close_range, ~0U, ~0U, 0), -1);
    EXPECT_EQ(errno, ENOSYS);
    errno = 0;
    EXPECT_EQ(::syscall(SYS_pidfd_open, ::getpid(), 0), -1);
    EXPECT_EQ(errno, ENOSYS);
}

// A name that is not UTF-8 is kept in the kit's texts by escaped characters;
// the program, its working folder and its arguments reach it as the name's
// own bytes.
TEST_F(NativeProcessStarterTest, PathsReachTheProgramByteForByte)
{
    const auto escaped = [](const std::string& bytes) { return QString::fromStdString(kit::escapedFileName(bytes)); };
    const fs::path folder = drive / "T\xF6ols";
    fs::create_directories(folder);
    kit::test::writeFile(folder / "TEST\xE4.ctl", "");
    const fs::path program = writeProgram(folder / "report", recorder);

    starter.start({escaped("C:\\T\xF6ols\\report"), {escaped("-BATCH=C:\\T\xF6ols\\TEST\xE4"), u"\u00e4"_s},
                   escaped("C:\\T\xF6ols"), kit::WindowStyle::NormalFocus});
    std::vector<std::string> record = waitForRecord(program);
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(fs::path(record[0]), fs::canonical(folder));
    EXPECT_EQ(record[1], "-BATCH=C:\\T\xF6ols\\TEST\xE4");
    EXPECT_EQ(record[2], "\xC3\xA4") << "UTF-8 stays UTF-8";

    fs::remove(program.string() + ".record");
    const QString file = escaped("C:\\t\xF6ols\\test\xE4.CTL");
    starter.startWithFile(escaped("C:\\T\xF6ols\\report"), file, kit::WindowStyle::NormalFocus);
    record = waitForRecord(program);
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[1], (folder / "TEST\xE4.ctl").string());

    writeProgram(folder / "write.exe", "MZ\x90\x00 not really a program", false);
    const fs::path runner = writeProgram(drive / "runner", recorder);
    kit::NativeProcessStarter withRunner(paths, {}, runner);
    withRunner.startWithFile(escaped("C:\\T\xF6ols\\write.exe"), file, kit::WindowStyle::NormalFocus);
    record = waitForRecord(runner);
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[1], (folder / "write.exe").string());
    EXPECT_EQ(record[2], "C:\\T\xF6ols\\TEST\xE4.ctl");
}

}
