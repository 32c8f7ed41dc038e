#include "platform/ini/IniFile.h"
#include "platform/ini/LockedIni.h"
#include "platform/ini/UndoRecord.h"
#include "platform/ini/WriteFailure.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/Deadline.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace ini = kit::ini;
using kit::ini::UniqueFd;
using kit::test::readFile;
using kit::test::TempFolder;
using kit::test::writeFile;

namespace {

std::string writerProgram()
{
    const char* bin = std::getenv("KIT_BIN_DIR");
    return std::string(bin ? bin : ".") + "/ini_stress_writer";
}

pid_t startWriter(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr)
{
    const std::string program = writerProgram();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::vector<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto end = text.find("\r\n", begin);
        if (end == std::string::npos) {
            lines.push_back(text.substr(begin) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

}

// Several rounds, since a race shows in some runs only.
TEST(IniConcurrency, ParallelWritersLoseNothing)
{
    TempFolder folder;
    constexpr int kWriters = 8;
    constexpr int kKeys = 200;
    for (int round = 0; round < 3; ++round) {
        const auto file = folder / ("shared" + std::to_string(round) + ".ini");
        std::vector<pid_t> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.push_back(startWriter({file.string(), "W" + std::to_string(w), "0", std::to_string(kKeys)}));
            ASSERT_GT(writers.back(), 0);
        }
        for (const pid_t pid : writers) {
            const int status = waitFor(pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        EXPECT_EQ(ini::sectionNames(file).size(), static_cast<std::size_t>(kWriters));
        for (int w = 0; w < kWriters; ++w) {
            const auto section = "W" + std::to_string(w);
            ASSERT_EQ(ini::keyNames(file, section).size(), static_cast<std::size_t>(kKeys)) << section;
            for (int i = 0; i < kKeys; ++i) {
                const auto n = std::to_string(i);
                ASSERT_EQ(ini::read(file, section, "K" + n), "V" + n) << section;
            }
        }
        EXPECT_EQ(linesOf(readFile(file)).size(), static_cast<std::size_t>(kWriters * (kKeys + 1)));
    }
}

namespace {

// A writer that says when it has added a key (one byte on the pipe).
struct AnnouncingWriter {
    pid_t pid = -1;
    int announcements = -1;
};

AnnouncingWriter startAnnouncingWriter(const std::vector<std::string>& args)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    AnnouncingWriter writer;
    writer.pid = startWriter(args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    writer.announcements = pipe[0];
    return writer;
}

// The section [Progress] (last=, maybe a long pad= line), then [Data] with
// keys K0.. in a gap-free run, every line whole; the progress mark is at most
// one key behind. The next index to write, or -1 after a failed check.
long checkedNext(const std::string& text, const std::string& pad)
{
    EXPECT_EQ(text.find('\0'), std::string::npos) << "NUL bytes in the file";
    const auto lines = linesOf(text);
    const std::size_t head = pad.empty() ? 3 : 4;
    if (lines.size() < head || lines[0] != "[Progress]" || !lines[1].starts_with("last=") || lines[head - 1] != "[Data]"
        || (!pad.empty() && lines[2] != "pad=" + pad)) {
        ADD_FAILURE() << "torn head: " << text.substr(0, 80);
        return -1;
    }
    const long last = std::stol(lines[1].substr(5));
    EXPECT_EQ(lines[1], "last=" + std::to_string(last));
    for (std::size_t i = head; i < lines.size(); ++i) {
        const auto n = std::to_string(i - head);
        if (lines[i] != "K" + n + "=V" + n) {
            ADD_FAILURE() << "torn line " << i << ": " << lines[i];
            return -1;
        }
    }
    const long keys = static_cast<long>(lines.size() - head);
    EXPECT_TRUE(last == keys - 1 || last == keys - 2) << "last=" << last << " keys=" << keys;
    return last + 1;
}

// Starts writers into the file and kills each at some moment after it has
// added a key; after every kill the engine's next access finds a whole file.
// A writer may end on its own only where its writes are to fail (a full disk).
// The next key to write: how far the writers got.
long killAtRandomMoments(const std::filesystem::path& file, const std::string& pad, int rounds, bool writesFail,
                         const std::function<void()>& between = [] {})
{
    writeFile(file, "[Progress]\r\nlast=-1\r\n" + (pad.empty() ? "" : "pad=" + pad + "\r\n") + "[Data]\r\n");
    const std::string before = readFile(file);
    std::mt19937 random(12345);
    long next = 0;
    for (int round = 0; round < rounds; ++round) {
        const AnnouncingWriter writer
            = startAnnouncingWriter({file.string(), "Data", std::to_string(next), "1000000", "--progress", "--announce"});
        if (writer.pid <= 0) {
            ADD_FAILURE() << "writer did not start";
            return -1;
        }
        char added;
        const bool announced = ::read(writer.announcements, &added, 1) == 1;
        ::close(writer.announcements);
        // The moment of the kill, not an order of events: anywhere in the
        // next few writes.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        kill(writer.pid, SIGKILL);
        const int status = waitFor(writer.pid);
        const bool expectedEnd = writesFail ? WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 1)
                                            : announced && WIFSIGNALED(status);
        if (!expectedEnd) {
            ADD_FAILURE() << "writer ended on its own";
            return -1;
        }

        // What a writer killed half way left is put back by the next access.
        between();
        ini::keyNames(file, "Data");
        next = checkedNext(readFile(file), pad);
        if (next < 0 || entriesOf(file.parent_path()).size() > 2) {
            ADD_FAILURE() << "round " << round;
            return -1;
        }
    }
    if (writesFail) {
        // No write that needs room got through: the progress mark grew no
        // longer than "last=-1" (a one-digit mark needs none, it is written
        // in place), and all else before the new keys is as it was.
        std::string after = readFile(file);
        const std::size_t mark = after.find("last=");
        const std::size_t markEnd = after.find("\r\n", mark);
        if (mark == std::string::npos || markEnd == std::string::npos) {
            ADD_FAILURE() << "no progress mark";
            return -1;
        }
        const std::string progress = after.substr(mark + 5, markEnd - mark - 5);
        EXPECT_TRUE(progress == "-1" || (progress.size() == 1 && std::isdigit(progress[0]))) << progress;
        after.replace(mark + 5, progress.size(), "-1");
        EXPECT_EQ(after.substr(0, before.size()), before);
    }
    return next;
}

}

// A writer killed at any moment leaves a whole file: every line complete and
// the keys a gap-free run, with the progress mark at most one key behind.
TEST(IniConcurrency, KilledWriterNeverTearsTheFile)
{
    TempFolder folder;
    const auto file = folder / "killed.ini";
    EXPECT_GE(killAtRandomMoments(file, "", 40, false), 40);

    // The next replace takes a left-over temporary file away.
    ASSERT_TRUE(ini::write(file, "Progress", "last", "done"));
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"killed.ini"});
}

namespace {

// A folder of records of its own: what a writer that does not look at the
// shared folder keeps apart.
std::filesystem::path privateFolder(const std::filesystem::path& where)
{
    std::filesystem::create_directory(where);
    std::filesystem::permissions(where, std::filesystem::perms::owner_all);
    return where;
}

// The size of the undo record that the folder holds, 0 for none.
std::uintmax_t undoRecordSize(const std::filesystem::path& records)
{
    for (const auto& name : entriesOf(records)) {
        if (name.starts_with("corvane-ini-undo-"))
            return std::filesystem::file_size(records / name);
    }
    return 0;
}

}

// A writer killed while it rewrites a file in place (its folder takes no new
// file, here through a name too long for a temporary one) leaves its undo
// record. A tool of its own, which knows nothing of records, writes since;
// the next access that sees the record finds the file changed under it and
// leaves it: the tool's key stays.
TEST(IniConcurrency, UndoRecordNeverRollsBackAnotherWritersWrite)
{
    TempFolder folder;
    const auto runA = privateFolder(folder / "runA");
    const long nameMax = pathconf(folder.path().c_str(), _PC_NAME_MAX);
    const auto file = folder / std::string(static_cast<std::size_t>(nameMax > 0 ? nameMax : 255) - 3, 'n');
    const std::string pad(1 << 20, 'p');
    writeFile(file, "[Progress]\r\nlast=-1\r\npad=" + pad + "\r\n[Data]\r\n");

    kit::test::ScopedEnv undoDir {"KIT_INI_UNDO_DIR", runA.string()};
    // A record complete is the moment to kill the writer.
    const UniqueFd records(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    ASSERT_TRUE(records && inotify_add_watch(records.get(), runA.c_str(), IN_CLOSE_WRITE) >= 0);
    // A rewrite's record holds the long file; an append's is small.
    const auto rewriting = [&] { return undoRecordSize(runA) > pad.size(); };
    for (int round = 0; round < 20 && !rewriting(); ++round) {
        const long next = checkedNext(readFile(file), pad);
        ASSERT_GE(next, 0);
        const pid_t writer = startWriter({file.string(), "Data", std::to_string(next), "1000000", "--progress"});
        ASSERT_GT(writer, 0);
        pollfd event {records.get(), POLLIN, 0};
        const bool recorded = ::poll(&event, 1, kit::test::deadline(kit::test::quiet::reaction)) == 1;
        kill(writer, SIGKILL);
        waitFor(writer);
        ASSERT_TRUE(recorded) << "the writer kept no undo record";
        char events[4096];
        while (::read(records.get(), events, sizeof events) > 0) {
        }
        if (!rewriting())
            ini::keyNames(file, "Data");
    }
    ASSERT_TRUE(rewriting()) << "no kill landed in a rewrite";

    writeFile(file, readFile(file) + "other=1\r\n");

    EXPECT_EQ(ini::read(file, "Data", "other"), "1");
    EXPECT_EQ(undoRecordSize(runA), 0u);
}

namespace {

// Small file systems of this test alone, in a mount namespace of its own
// (needs the right to make one; root in a container has it).
class PrivateMounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const int made = ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
        if (made != 0)
            GTEST_SKIP() << "no private mount namespace here: " << std::strerror(made);
    }
    void TearDown() override
    {
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
    }

    void mountTmpfs(const std::filesystem::path& where, const std::string& size)
    {
        std::filesystem::create_directory(where);
        ASSERT_EQ(::mount("tmpfs", where.c_str(), "tmpfs", 0, ("size=" + size).c_str()), 0) << std::strerror(errno);
        mounts_.push_back(where);
    }

    // The folder becomes read-only while the file in it stays writable.
    void makeFolderReadOnly(const std::filesystem::path& file)
    {
        const auto folder = file.parent_path();
        ASSERT_EQ(::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
        mounts_.push_back(folder);
        ASSERT_EQ(::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
        mounts_.push_back(file);
        ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

    TempFolder folder;
    // The folder that keeps what undoes a change inside a file.
    std::filesystem::path records = folder / "run";
    kit::test::ScopedEnv undoDir {"KIT_INI_UNDO_DIR", records.string()};

private:
    std::vector<std::filesystem::path> mounts_;
};

}

// Where the folder takes no new file, the file is rewritten in place: a kill
// half way leaves what puts the old bytes back. A full disk refuses every
// write that needs room, and leaves the file as it was.
TEST_F(PrivateMounts, KilledOrRefusedWriterNeverTearsTheFile)
{
    std::filesystem::create_directory(records);
    std::filesystem::permissions(records, std::filesystem::perms::owner_all);
    struct Case {
        const char* label;
        std::string size;   // of the file system that holds the file
        std::size_t pad;    // bytes of the long line that makes each rewrite take a while
        bool readOnlyFolder;
        int rounds;
        bool writesFail;
    };
    const Case cases[] = {
        {"in place, read-only folder", "16m", 1 << 20, true, 15, false},
        {"full disk", "1m", 600 << 10, false, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto disk = folder / (std::string("disk-") + (c.readOnlyFolder ? "ro" : "full"));
        mountTmpfs(disk, c.size);
        std::filesystem::create_directory(disk / "bin");
        const auto file = disk / "bin" / "corvane.ini";
        writeFile(file, "");
        if (c.readOnlyFolder)
            makeFolderReadOnly(file);
        killAtRandomMoments(file, std::string(c.pad, 'p'), c.rounds, c.writesFail);
        EXPECT_EQ(entriesOf(records), std::vector<std::string>{});
    }
}

namespace {

// Runs `work` in a child as after a restart: the folders in memory that a
// boot wipes (/dev/shm, /run) are fresh and empty in a mount namespace of its
// own. True when `work` returned true.
bool afterRestart(const std::function<bool()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool fresh = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", "/dev/shm", "tmpfs", 0, "mode=1777") == 0
            && ::mount("tmpfs", "/run", "tmpfs", 0, "mode=755") == 0;
        ::_exit(fresh && work() ? 0 : 1);
    }
    if (pid < 0)
        return false;
    const int status = waitFor(pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}

// A writer killed while it rewrites a file in place, then a restart before
// the next access: the record is on disk, where the restart leaves it, and
// the next access puts the old bytes back. Records lie where they do without
// a test's folder.
TEST_F(PrivateMounts, KilledWriterThenRestartNeverTearsTheFile)
{
    undoDir.unset();
    const auto disk = folder / "disk";
    std::filesystem::create_directories(disk / "bin");
    const auto file = disk / "bin" / "corvane.ini";
    writeFile(file, "");
    makeFolderReadOnly(file);
    int restarts = 0;
    killAtRandomMoments(file, std::string(256 << 10, 'p'), 30, false, [&] {
        ++restarts;
        EXPECT_TRUE(afterRestart([&] {
            ini::keyNames(file, "Data");
            return true;
        }));
    });
    RecordProperty("kills and restarts", restarts);
    EXPECT_EQ(restarts, 30);

    // The next write takes what is left of the file's records away, also
    // the draft of a writer killed before it wrote a byte of its record.
    ASSERT_TRUE(ini::write(file, "Progress", "last", "done"));
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    const std::string names = "corvane-ini-undo-" + std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino);
    for (const auto& name : entriesOf(ini::undoFolder()))
        EXPECT_FALSE(name.starts_with(names)) << name;
}

// On a full disk, where no copy of the file fits, a change that makes the
// file no longer is made inside it: a user leaves the register. A change that
// needs room is refused and leaves the file as it was.
TEST_F(PrivateMounts, FullDiskStillTakesChangesThatNeedNoRoom)
{
    privateFolder(records);
    const auto disk = folder / "disk-full";
    mountTmpfs(disk, "256k");
    const auto file = disk / "WfxUser.dat";
    const std::string pad = "pad=" + std::string(100 << 10, 'p') + "\r\n";
    const std::string text = "[colleague]\r\nRechner_Name=WS-COLLEAGUE\r\n" + pad
        + "[tester]\r\nRechner_Name=WS01\r\nQuilmar_Ver=1.0.0\r\n[other]\r\nRechner_Name=WS02\r\nx=1\r\n";
    writeFile(file, text);
    {
        const UniqueFd filler(::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_TRUE(filler);
        const std::string block(4096, 'f');
        while (::write(filler.get(), block.data(), block.size()) > 0) {
        }
        ASSERT_EQ(errno, ENOSPC);
    }

    EXPECT_FALSE(ini::write(file, "tester", "Rechner_Name", std::string(8192, 'L')));
    EXPECT_EQ(readFile(file), text);

    EXPECT_TRUE(ini::write(file, "colleague", "Rechner_Name", "WS03"));
    EXPECT_TRUE(ini::deleteKey(file, "other", "x"));
    EXPECT_TRUE(ini::deleteSection(file, "tester"));
    EXPECT_EQ(readFile(file), "[colleague]\r\nRechner_Name=WS03\r\n" + pad + "[other]\r\nRechner_Name=WS02\r\n");
    EXPECT_EQ(ini::sectionNames(file), (std::vector<std::string> {"colleague", "other"}));
    auto names = entriesOf(disk);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"WfxUser.dat", "filler"}));
    EXPECT_EQ(entriesOf(records), std::vector<std::string> {});
}

// A full disk and a drive that takes no change are told apart from a
// read-only file, so that the user learns what to mend.
TEST_F(PrivateMounts, RefusedWritesNameAFullDiskOrADriveThatTakesNoChange)
{
    std::filesystem::create_directory(records);
    std::filesystem::permissions(records, std::filesystem::perms::owner_all);
    const auto full = folder / "full";
    mountTmpfs(full, "64k");
    writeFile(full / "corvane.ini", "[A]\r\nk=1\r\n");
    // Fills the disk to its last byte.
    std::ofstream(full / "filler", std::ios::binary) << std::string(1 << 20, 'f');
    const auto readOnly = folder / "readonly";
    mountTmpfs(readOnly, "1m");
    writeFile(readOnly / "corvane.ini", "[A]\r\nk=1\r\n");
    ASSERT_EQ(::mount(nullptr, readOnly.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);

    struct Case {
        std::filesystem::path file;
        ini::WriteFailure why;
    };
    const Case cases[] = {{full / "corvane.ini", ini::WriteFailure::DiskFull},
                          {readOnly / "corvane.ini", ini::WriteFailure::FolderNotWritable}};
    for (const Case& c : cases) {
        EXPECT_FALSE(ini::write(c.file, "A", "k", std::string(10000, 'v'))) << c.file;
        EXPECT_EQ(ini::lastWriteFailure(), c.why) << c.file;
        EXPECT_EQ(readFile(c.file), "[A]\r\nk=1\r\n") << c.file;
    }
}

namespace {

// Two accounts of every Debian machine, neither of them root.
struct Account {
    uid_t uid;
    gid_t gid;
};
constexpr Account kNobody {65534, 65534};
constexpr Account kDaemon {1, 1};

// In a child process: becomes the account, whose runtime folder is not the
// test's.
bool become(Account who)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    return ::setgroups(0, nullptr) == 0 && ::setresgid(who.gid, who.gid, who.gid) == 0
        && ::setresuid(who.uid, who.uid, who.uid) == 0;
}

// Runs `work` as the account in a child process: true when it returned true.
bool runAs(Account who, const std::function<bool()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(become(who) && work() ? 0 : 1);
    if (pid < 0)
        return false;
    const int status = waitFor(pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A writer of that account; `alive` hangs up when it ends.
struct AccountWriter {
    pid_t pid = -1;
    UniqueFd alive;
};

// The program must lie where the account may run it: `program`, a copy of
// the writer.
AccountWriter startWriterAs(Account who, const std::string& program, const std::vector<std::string>& args)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    std::vector<char*> argv {const_cast<char*>(program.c_str())};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::fcntl(pipe[1], F_SETFD, 0) == 0 && become(who))
            ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    return {pid, UniqueFd(pipe[0])};
}

// Long lines make a file that takes a while to write and little to parse.
std::string bigSection(int keys, std::size_t pad = 0)
{
    std::string text = "[Big]\r\n";
    for (int i = 0; i < keys; ++i)
        text += "Key" + std::to_string(i) + "=Value number " + std::to_string(i) + std::string(pad, '.') + "\r\n";
    return text;
}

// A file that two accounts write, in a folder that neither may write, so that
// both rewrite it in place. The test acts as each account in a child process
// (so it needs root); the records' folder is sticky and open to all, as
// /dev/shm, where it lies as well.
class TwoAccounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "acting as two accounts (uids 65534 and 1) needs root";
        std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
        std::filesystem::permissions(inMemory.path(), std::filesystem::perms(0755));
        std::filesystem::create_directory(shared);
        std::filesystem::permissions(shared, std::filesystem::perms(0755));
        std::filesystem::create_directory(records);
        std::filesystem::permissions(records, std::filesystem::perms(01777));
    }

    void writeShared(const std::string& text)
    {
        writeFile(file, text);
        std::filesystem::permissions(file, std::filesystem::perms(0666));
    }

    // Whether a record of any account still waits to be settled (a draft
    // of a killed writer is none).
    bool recordWaits() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(records)) {
            if (entry.file_size() > 0 && !entry.path().string().ends_with(".new"))
                return true;
        }
        return false;
    }

    TempFolder folder;
    std::filesystem::path shared = folder / "shared";
    std::filesystem::path file = shared / "corvane.ini";
    TempFolder inMemory {"/dev/shm"};
    std::filesystem::path records = inMemory / "records";
    kit::test::ScopedEnv undoDir {"KIT_INI_UNDO_DIR", records.string()};
};

}

// One account's writer is killed half way through a change; another account
// writes the file next, and then the first reads it. The second account puts
// the old bytes back before its own change, so that it lands on a whole file,
// and its change stands: also one that looks like what the first was doing.
TEST_F(TwoAccounts, AnInterruptedChangeIsSettledBeforeAnotherAccountWrites)
{
    const std::string old = "[W0]\r\nK0=V0\r\n[Mid]\r\nb=2\r\n" + bigSection(20) + "[End]\r\nz=1\r\nyy=2\r\n";
    const auto insert = [&](const std::string& at, const std::string& line) {
        std::string text = old;
        text.insert(text.find(at) + at.size(), line);
        return text;
    };
    struct Case {
        const char* label;
        std::string next;        // what the killed writer was writing
        std::size_t written;     // how much of it reached the file
        std::function<bool()> other; // the other account's change
        std::string result;
    };
    const auto withoutZ = [](std::string text) { return text.erase(text.find("z=1\r\n"), 5); };
    const Case cases[] = {
        {"killed half way", insert("K0=V0\r\n", "K1=V1\r\n"), old.size() / 2,
         [&] { return ini::write(file, "W0", "B", "1"); }, insert("K0=V0\r\n", "B=1\r\n")},
        {"killed before its first byte, the same line written since", insert("b=2\r\n", "a=1\r\n"), 0,
         [&] { return ini::write(file, "Mid", "a", "1") && ini::deleteKey(file, "End", "z"); },
         withoutZ(insert("b=2\r\n", "a=1\r\n"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeShared(old);
        ASSERT_TRUE(runAs(kNobody, [&] {
            struct stat status {};
            const UniqueFd fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
            return fd && ::fstat(fd.get(), &status) == 0 && ini::UndoRecord::keep(fd.get(), status, 0, old, c.next)
                && ::pwrite(fd.get(), c.next.data(), c.written, 0) == static_cast<ssize_t>(c.written);
        }));

        ASSERT_TRUE(runAs(kDaemon, c.other));
        ASSERT_TRUE(runAs(kNobody, [&] { return !ini::sectionNames(file).empty(); }));
        EXPECT_EQ(readFile(file), c.result);
        EXPECT_FALSE(recordWaits());
    }
}

// A record that someone who may not write the file could have made or
// changed is no record: whatever it holds, the file keeps its text, and the
// writer goes on. Here a record would put back a text of the planter's choice.
TEST_F(TwoAccounts, RecordsThatOthersCouldHaveMadeAreNotApplied)
{
    const std::string mine = "[A]\r\nk=mine\r\nx=1\r\n";
    const std::string planted = "[A]\r\nk=planted\r\n";
    struct Case {
        const char* label;
        Account owner;
        std::filesystem::perms mode;
        bool link;                        // the entry is a link to the record
        std::filesystem::perms folderMode;
        bool applied;
    };
    using std::filesystem::perms;
    const Case cases[] = {
        {"made by an account that may not write the file", kDaemon, perms(0644), false, perms(01777), false},
        {"made by such an account, closed to others", kDaemon, perms(0600), false, perms(01777), false},
        {"made by the file's writer, open to others", kNobody, perms(0666), false, perms(01777), false},
        {"a link to a record of the file's writer", kNobody, perms(0600), true, perms(01777), false},
        {"in a folder where others move entries", kNobody, perms(0600), false, perms(0777), false},
        {"made by the file's writer", kNobody, perms(0600), false, perms(01777), true},
    };
    // The writer's own folder and file: it changes the file without a record.
    const auto own = folder / "own";
    std::filesystem::create_directory(own);
    ASSERT_EQ(::chown(own.c_str(), kNobody.uid, kNobody.gid), 0);
    const auto owned = own / "corvane.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(owned, mine);
        ASSERT_EQ(::chown(owned.c_str(), kNobody.uid, kNobody.gid), 0);
        std::filesystem::permissions(owned, perms(0644));
        const struct stat status = [&] {
            struct stat result {};
            ::stat(owned.c_str(), &result);
            return result;
        }();
        const std::string next = mine + "y=2\r\n";
        const std::string text = std::to_string(status.st_ino) + "\n" + std::to_string(planted.size())
            + " 0 " + std::to_string(next.size()) + "\n" + planted + next;
        const std::string name = "corvane-ini-undo-" + std::to_string(status.st_dev) + "-"
            + std::to_string(status.st_ino) + "-planted";
        const auto entry = records / name;
        // The file names the record, as a writer of it could have made it do;
        // where its file system keeps no attribute, the name does.
        ASSERT_TRUE(::setxattr(owned.c_str(), "user.corvane-ini-undo", name.data(), name.size(), 0) == 0
                    || errno == EOPNOTSUPP);
        const auto made = c.link ? inMemory / "elsewhere" : entry;
        writeFile(made, text);
        ASSERT_EQ(::chown(made.c_str(), c.owner.uid, c.owner.gid), 0);
        std::filesystem::permissions(made, c.mode);
        if (c.link)
            std::filesystem::create_symlink(made, entry);
        std::filesystem::permissions(records, c.folderMode);

        EXPECT_TRUE(runAs(kNobody, [&] { return ini::write(owned, "A", "z", "3"); }));
        EXPECT_EQ(readFile(owned), (c.applied ? planted : mine) + "z=3\r\n");
        // What is no record is left alone.
        EXPECT_EQ(std::filesystem::exists(made), !c.applied);
        if (!c.applied) {
            EXPECT_EQ(readFile(made), text);
        }
        std::filesystem::permissions(records, perms(01777));
        std::filesystem::remove(entry);
        std::filesystem::remove(made);
    }
}

namespace {

// The file's bytes in one read: the test reads a large file many times.
std::string contentOf(const std::filesystem::path& file)
{
    std::string text(std::filesystem::file_size(file), '\0');
    std::ifstream(file, std::ios::binary).read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

// The file [W0] (K0.. in a gap-free run, and at most one B= line), then the
// big section as it was: the number of K keys, or -1 for a torn file.
long wholeKeys(const std::string& text, const std::string& big, std::string* b = nullptr)
{
    if (!text.starts_with("[W0]\r\n") || !text.ends_with(big))
        return -1;
    long keys = 0;
    bool seenB = false;
    for (const auto& line : linesOf(text.substr(6, text.size() - 6 - big.size()))) {
        if (!seenB && line.starts_with("B=")) {
            seenB = true;
            if (b)
                *b = line.substr(2);
        } else if (line == "K" + std::to_string(keys) + "=V" + std::to_string(keys)) {
            ++keys;
        } else {
            return -1;
        }
    }
    return keys;
}

}

namespace {

// Waits for the n-th event of this kind in the watched folder; false when the
// writer ended first or nothing came.
bool awaitEvent(int events, uint32_t kind, int n, int alive)
{
    char buffer[4096];
    while (n > 0) {
        pollfd polled[] {{events, POLLIN, 0}, {alive, POLLIN, 0}};
        if (::poll(polled, 2, kit::test::deadline(kit::test::quiet::reaction)) < 1 || polled[1].revents != 0)
            return false;
        const ssize_t length = ::read(events, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length && n > 0;) {
            const auto* seen = reinterpret_cast<const inotify_event*>(buffer + at);
            n -= (seen->mask & kind) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + seen->len);
        }
    }
    return true;
}

// Waits until the byte at `at` of the open file holds `wanted`: a rewrite
// under way has got there. Polls, since the kernel tells of a write only once
// it is done. On a busy machine the whole change may pass between two looks,
// and the next one moves the byte on: the change's record going (IN_DELETE
// on `events`) ends the wait as well.
bool awaitByte(int file, off_t at, char wanted, int events, int alive)
{
    char byte = 0;
    alignas(inotify_event) char buffer[4096];
    while (::pread(file, &byte, 1, at) == 1) {
        if (byte == wanted)
            return true;
        const ssize_t length = ::read(events, buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < length;) {
            const auto* seen = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (seen->mask & IN_DELETE)
                return true;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + seen->len);
        }
        pollfd ended {alive, POLLIN, 0};
        if (::poll(&ended, 1, 0) != 0)
            return false;
    }
    return false;
}

}

// One account writes keys in a loop and is killed at some moment of its
// writes: while it keeps its record, while it rewrites the file, or between
// two changes. The other account writes a key, the first reads once: the
// file is whole, with the second account's key and every key the first had
// written.
TEST_F(TwoAccounts, KilledWriterOfOneAccountLeavesNoTearForTheOther)
{
    const std::string big = bigSection(1000, 250);
    writeShared("[W0]\r\n" + big);
    // The build's folder may be closed to the account.
    const std::string program = (folder / "ini_stress_writer").string();
    std::filesystem::copy_file(writerProgram(), program);
    const UniqueFd events(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    ASSERT_TRUE(events && inotify_add_watch(events.get(), records.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_DELETE) >= 0);
    std::mt19937 random(4711);
    constexpr int kRounds = 30;
    long next = 0;
    int torn = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        char buffer[4096];
        while (::read(events.get(), buffer, sizeof buffer) > 0) {
        }
        // The rewrite the writer starts with: its key at the end of [W0],
        // the rest of the file moved on; a byte that changes there, early,
        // so that most of the write is still to come once it has changed.
        const std::string now = contentOf(file);
        std::string rewritten = now;
        const std::size_t insertAt = now.find("[Big]\r\n");
        rewritten.insert(insertAt, "K" + std::to_string(next) + "=V" + std::to_string(next) + "\r\n");
        std::size_t changed = insertAt + random() % ((now.size() - insertAt) / 8);
        while (now[changed] == rewritten[changed])
            ++changed;

        const UniqueFd watched(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        const AccountWriter writer
            = startWriterAs(kNobody, program, {file.string(), "W0", std::to_string(next), "1000000"});
        ASSERT_TRUE(watched && writer.pid > 0);
        const int alive = writer.alive.get();
        bool reached = false;
        switch (round % 3) {
        case 0: // keeping its record, in its first or second change
            reached = awaitEvent(events.get(), IN_CREATE, 1 + static_cast<int>(random() % 2), alive);
            break;
        case 1: // rewriting the file, once its record is complete
            reached = awaitEvent(events.get(), IN_CLOSE_WRITE, 1, alive)
                && awaitByte(watched.get(), static_cast<off_t>(changed), rewritten[changed], events.get(), alive);
            break;
        default: // after its first or second change
            reached = awaitEvent(events.get(), IN_DELETE, 1 + static_cast<int>(random() % 2), alive);
        }
        kill(writer.pid, SIGKILL);
        const int status = waitFor(writer.pid);
        ASSERT_TRUE(reached && WIFSIGNALED(status)) << "the writer ended on its own or did not write";
        torn += wholeKeys(contentOf(file), big) < 0;

        ASSERT_TRUE(runAs(kDaemon, [&] { return ini::write(file, "W0", "B", std::to_string(round)); }));
        ASSERT_TRUE(runAs(kNobody, [&] { return ini::read(file, "W0", "B") == std::to_string(round); }));
        std::string b;
        const long keys = wholeKeys(contentOf(file), big, &b);
        ASSERT_GE(keys, next) << "torn or keys lost";
        EXPECT_EQ(b, std::to_string(round));
        EXPECT_FALSE(recordWaits());
        next = keys;
    }
    RecordProperty("kills", kRounds);
    RecordProperty("kills that left a torn file", torn);
}

// Entries that someone put into the records' folder under the names a record
// of the file could have (the file's identity), or a folder without room:
// none of them stops a change of the file. An in-place change, which needs a
// record, is refused where the folder has no room, naming that folder; an
// append across a page in a folder that takes new files needs no record.
TEST_F(TwoAccounts, EntriesInTheRecordsFolderStopNoWriter)
{
    const auto own = folder / "own";
    std::filesystem::create_directory(own);
    ASSERT_EQ(::chown(own.c_str(), kNobody.uid, kNobody.gid), 0);
    enum class Entry { EmptyFile, Link, SettledRecord, FullFolder };
    struct Case {
        const char* label;
        Entry entry;
        bool inPlace;  // the folder takes no new file from the writer
        bool written;
    };
    const Case cases[] = {
        {"empty file of another account, in place", Entry::EmptyFile, true, true},
        {"empty file of another account, append", Entry::EmptyFile, false, true},
        {"link, in place", Entry::Link, true, true},
        {"link, append", Entry::Link, false, true},
        {"settled record of a file since narrowed, in place", Entry::SettledRecord, true, true},
        {"settled record of a file since narrowed, append", Entry::SettledRecord, false, true},
        {"full folder, in place", Entry::FullFolder, true, false},
        {"full folder, append", Entry::FullFolder, false, true},
    };
    // A text that ends one byte before a page ends: the new key crosses it.
    std::string text = "[A]\r\nk=1\r\npad=";
    text += std::string(4096 - 1 - text.size() - 2, 'p') + "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto target = (c.inPlace ? shared : own) / "corvane.ini";
        writeFile(target, text);
        ASSERT_EQ(::chown(target.c_str(), kNobody.uid, kNobody.gid), 0);
        std::filesystem::permissions(target, std::filesystem::perms(0644));
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        const std::string identity = std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino);
        std::vector<std::filesystem::path> planted;
        for (const std::string& name : {"corvane-ini-undo-" + identity, "corvane-ini-undo-" + identity + "-planted",
                                        "corvane-ini-undo-" + std::to_string(status.st_ino)})
            planted.push_back(records / name);
        for (const auto& entry : planted) {
            switch (c.entry) {
            case Entry::EmptyFile:
                writeFile(entry, "");
                ASSERT_EQ(::chown(entry.c_str(), kDaemon.uid, kDaemon.gid), 0);
                break;
            case Entry::Link:
                std::filesystem::create_symlink(target, entry);
                break;
            case Entry::SettledRecord:
                writeFile(entry, "");
                ASSERT_EQ(::chown(entry.c_str(), kNobody.uid, kNobody.gid), 0);
                std::filesystem::permissions(entry, std::filesystem::perms(0644));
                break;
            case Entry::FullFolder:
                break;
            }
        }
        const bool written = [&] {
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (c.entry == Entry::FullFolder) {
                    // A folder of its own, as small as a container's, full.
                    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                        || ::mount("tmpfs", records.c_str(), "tmpfs", 0, "size=64k,mode=1777") != 0)
                        ::_exit(2);
                    std::ofstream(records / "filler", std::ios::binary) << std::string(1 << 20, 'f');
                }
                if (!become(kNobody))
                    ::_exit(2);
                const bool done = ini::write(target, "A", "new", "key");
                const bool blamed = c.entry != Entry::FullFolder || done
                    || ini::lastWriteFailure() == ini::WriteFailure::UndoFolderFull;
                ::_exit(!blamed ? 3 : done ? 0 : 1);
            }
            const int status = waitFor(pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "a full folder was not named";
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }();
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(readFile(target), c.written ? text + "new=key\r\n" : text);
        for (const auto& entry : planted)
            std::filesystem::remove(entry);
        EXPECT_FALSE(recordWaits());
    }
}

// A file that others may write but not read: no record of its change shows
// its text to them, neither while the change runs nor after a kill.
TEST_F(TwoAccounts, ARecordShowsNoTextToAnAccountThatMayNotReadTheFile)
{
    const std::string secret = "[A]\r\nsecret=the text only its owner reads\r\n";
    for (const auto mode : {std::filesystem::perms(0622), std::filesystem::perms(0662)}) {
        writeFile(file, secret);
        ASSERT_EQ(::chown(file.c_str(), kDaemon.uid, kDaemon.gid), 0);
        std::filesystem::permissions(file, mode);
        // The owner's writer keeps its record and is gone, as if killed.
        ASSERT_TRUE(runAs(kDaemon, [&] {
            struct stat status {};
            const UniqueFd fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
            return fd && ::fstat(fd.get(), &status) == 0
                && ini::UndoRecord::keep(fd.get(), status, 0, secret, secret + "more=1\r\n");
        }));
        EXPECT_TRUE(runAs(kNobody, [&] {
            for (const auto& entry : std::filesystem::directory_iterator(records)) {
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (bytes.find("secret=") != std::string::npos)
                    return false;
            }
            return true;
        })) << "mode " << std::oct << static_cast<int>(mode);
        ASSERT_TRUE(runAs(kDaemon, [&] { return !ini::sectionNames(file).empty(); }));
        EXPECT_FALSE(recordWaits());
    }
}

// Where /proc is hidden (some containers and chroots), a file is created,
// appended to, changed and read as anywhere else.
TEST_F(PrivateMounts, ChangesNeedNoProc)
{
    const auto file = folder / "corvane.ini";
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", "/proc", "tmpfs", 0, nullptr) != 0 || std::filesystem::exists("/proc/self"))
            ::_exit(2);
        const bool done = ini::write(file, "A", "k", "1") && ini::write(file, "B", "k", "2")
            && ini::write(file, "A", "k2", "3") && ini::read(file, "A", "k2") == "3";
        ::_exit(done ? 0 : 1);
    }
    const int status = waitFor(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "/proc could not be hidden";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(file), "[A]\r\nk=1\r\nk2=3\r\n[B]\r\nk=2\r\n");
}
