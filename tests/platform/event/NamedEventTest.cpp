/*
 * Tests named events, which are FIFOs in the user's runtime folder; XDG_RUNTIME_DIR points at a
 * new temporary folder for each test. create makes or opens the FIFO with mode 0600, and its wait
 * handle polls readable once any process sets that name. set fails when nobody holds the event.
 * create refuses names that leave the folder, entries that are not FIFOs, symlinks, FIFOs that
 * others may write, and a folder that others may enter.
 */
#include "platform/event/NamedEvent.h"
#include "platform/runtime/UserRuntimeFolder.h"

#include "tests/platform/event/EventState.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using kit::test::isSet;

// A private runtime folder of our own for each test.
class NamedEventTest : public ::testing::Test {
protected:
    kit::test::TempFolder temp_;
    // A reference into temp_. It is valid because temp_ is declared first, and runtimeDir_ relies
    // on it being bound before it.
    const fs::path& folder_ = temp_.path();
    kit::test::ScopedEnv runtimeDir_ {"XDG_RUNTIME_DIR", folder_};
};

TEST_F(NamedEventTest, IsAPrivateFifoThatAnotherProcessSets)
{
    auto event = kit::NamedEvent::create("QEL_vmlib_new_connect");
    ASSERT_TRUE(event);
    struct stat info{};
    ASSERT_EQ(lstat((folder_ / "QEL_vmlib_new_connect").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(isSet(event->waitHandle()));

    // A child process sets the event to show that another process can signal it. _exit leaves the
    // child without running destructors it copied from the parent.
    const pid_t setter = fork();
    ASSERT_GE(setter, 0);
    if (setter == 0)
        _exit(kit::NamedEvent::set("QEL_vmlib_new_connect") ? 0 : 1);
    int status = 0;
    waitpid(setter, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    pollfd waitFor{event->waitHandle(), POLLIN, 0};
    EXPECT_EQ(poll(&waitFor, 1, 1000), 1);
    event->reset();
    EXPECT_FALSE(isSet(event->waitHandle()));

    // Two handles on one name are one event.
    auto again = kit::NamedEvent::create("QEL_vmlib_new_connect");
    ASSERT_TRUE(again);
    // A second create on the same name shares the FIFO, so setting the name wakes the first
    // handle.
    EXPECT_TRUE(kit::NamedEvent::set("QEL_vmlib_new_connect"));
    EXPECT_TRUE(isSet(event->waitHandle()));
}

TEST_F(NamedEventTest, SettingAnEventNobodyHoldsFails)
{
    // Both a name with no FIFO and a FIFO that nobody holds open make set fail.
    EXPECT_FALSE(kit::NamedEvent::set("nobody"));
    ASSERT_EQ(mkfifo((folder_ / "orphan").c_str(), 0600), 0);
    EXPECT_FALSE(kit::NamedEvent::set("orphan"));
}

TEST_F(NamedEventTest, RefusesWhatIsNoPrivateFifoOfOurs)
{
    for (const char* name : {"", ".", "..", "../escape", "a/b"})
        EXPECT_FALSE(kit::NamedEvent::create(name)) << name;

    std::ofstream(folder_ / "plainfile") << "x";
    EXPECT_FALSE(kit::NamedEvent::create("plainfile"));

    ASSERT_EQ(mkfifo((folder_ / "target").c_str(), 0600), 0);
    fs::create_symlink(folder_ / "target", folder_ / "link");
    EXPECT_FALSE(kit::NamedEvent::create("link"));
    EXPECT_FALSE(kit::NamedEvent::set("link"));

    ASSERT_EQ(mkfifo((folder_ / "open").c_str(), 0600), 0);
    // Mode 0622 lets group and others write to the FIFO, and create refuses that.
    ASSERT_EQ(chmod((folder_ / "open").c_str(), 0622), 0);
    EXPECT_FALSE(kit::NamedEvent::create("open"));
}

TEST_F(NamedEventTest, RefusesARuntimeFolderOthersMayEnter)
{
    // Mode 0755 lets others enter the folder, so userRuntimeFolder yields nothing and create
    // fails.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    EXPECT_FALSE(kit::userRuntimeFolder());
    EXPECT_FALSE(kit::NamedEvent::create("QEL_vmlib_new_connect"));
}

TEST_F(NamedEventTest, WithoutARuntimeFolderUsesAPrivateFolderInTmp)
{
    // With XDG_RUNTIME_DIR unset, the folder is made in /tmp, named with the effective user id and
    // given mode 0700.
    runtimeDir_.unset();
    const auto folder = kit::userRuntimeFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, fs::path("/tmp/corvane-kit-" + std::to_string(geteuid())));
    struct stat info{};
    ASSERT_EQ(lstat(folder->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}
