/*
 * Loads the built handler library as a whole and checks its exported interface from outside: the
 * seven entry points resolve by their exported names, and internal symbols stay hidden. The tests
 * call startup first and shutdown last, and check that the network library is loaded from the
 * handler's own folder and unloaded again. They also check, through a separate probe program, that
 * a process can exit with a connection open, and that unloading the library without shutdown stops
 * the handler's thread.
 */
#include "Ifh32/telegram/IfhCall.h"
#include "TestFolders.h"
#include "platform/library/LibraryName.h"
#include "platform/library/SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace quorlin::test;

fs::path handlerFile()
{
    return binFolder() / "libQuorlin32.so";
}

bool isLoaded(const fs::path& file)
{
    // RTLD_NOLOAD only looks the library up without loading it; any handle found is closed again
    // to undo the reference it took.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

template <class Entry>
Entry entry(const kit::SharedLibrary& library, std::string_view decorated)
{
    // Each entry is resolved under the name exportedName builds from its decorated form.
    return reinterpret_cast<Entry>(library.symbol(ifh::exportedName(decorated).c_str()));
}

class Exports : public ::testing::Test {
protected:
    std::string ini() const
    {
        // No Port key, so the default port applies; the tests using this INI send no request that
        // would connect.
        return runtime_.writeIni("[Configuration]\nNetworkProtocol=TCP\n[TCP]\nRemoteHost=127.0.0.1\n").string();
    }

    RuntimeFolder runtime_;
    const fs::path networkLibrary_ = binFolder() / *kit::nativeLibraryFileName("OSTREL32.DLL");
};

TEST_F(Exports, TheSevenEntriesAndNothingElse)
{
    kit::SharedLibrary library;
    ASSERT_TRUE(library.load(handlerFile())) << library.error();
    const auto startup = entry<ifh::IfhStartupFn>(library, ifh::kIfhStartupEntry);
    const auto shutdown = entry<ifh::IfhShutdownFn>(library, ifh::kIfhShutdownEntry);
    const auto check = entry<ifh::IfhCheckFn>(library, ifh::kIfhCheckEntry);
    const auto call = entry<ifh::IfhCallFn>(library, ifh::kIfhCallEntry);
    const auto lock = entry<ifh::IfhLockFn>(library, ifh::kIfhLockEntry);
    const auto unlock = entry<ifh::IfhUnlockFn>(library, ifh::kIfhUnlockEntry);
    const auto exit = entry<ifh::IfhExitFn>(library, ifh::kIfhExitEntry);
    ASSERT_TRUE(startup && shutdown && check && call && lock && unlock && exit);
    // Neither an internal C++ function of the handler nor a telegram helper may be visible.
    EXPECT_EQ(library.symbol("_ZN7quorlin11mapNetErrorEs"), nullptr);
    EXPECT_EQ(library.symbol("tmNew"), nullptr);

    EXPECT_EQ(startup(ini().c_str(), "REMOTE"), 0);
    EXPECT_TRUE(isLoaded(networkLibrary_)) << "loaded from the handler's own folder";
    EXPECT_EQ(check(4), 0);
    EXPECT_EQ(lock(), 1);
    ifh::IfhMessage input{10, 0, 0, nullptr};
    ifh::IfhMessage output{};
    // Code 10 is rejected locally with 1, without connecting.
    EXPECT_EQ(call(&input, &output), 1);
    unlock();
    exit();
    // The first shutdown also unloads the network library; the second has nothing to stop and
    // returns 0.
    EXPECT_EQ(shutdown(), 1);
    EXPECT_FALSE(isLoaded(networkLibrary_));
    EXPECT_EQ(shutdown(), 0);
}

TEST_F(Exports, AProcessMayEndWithTheHandlerStillConnected)
{
    Listener listener;
    const std::string iniFile = runtime_.writeIni("[Configuration]\nNetworkProtocol=TCP\n[TCP]\nRemoteHost=127.0.0.1\nPort="
                                                  + std::to_string(listener.port()) + "\n").string();
    // The probe starts the handler, sends OPEN without waiting and exits without shutdown; exit
    // code 0 means the process ended normally.
    EXPECT_EQ(runCommand("quorlin32_exit_probe", {handlerFile().string(), iniFile}), 0);
    // accept does not wait, so the probe's connection must already be queued.
    const int peer = listener.accept(0);
    EXPECT_GE(peer, 0) << "the probe had connected";
    close(peer);
}

TEST_F(Exports, UnloadingWithTheThreadRunningStopsIt)
{
    const int before = threadCount();
    const std::string iniFile = ini();
    for (int round = 0; round < 20; ++round) {
        kit::SharedLibrary library;
        ASSERT_TRUE(library.load(handlerFile())) << library.error();
        const auto startup = entry<ifh::IfhStartupFn>(library, ifh::kIfhStartupEntry);
        ASSERT_EQ(startup(iniFile.c_str(), nullptr), 0);
        // Odd rounds call startup twice, which must still leave only one extra thread.
        if (round % 2) {
            ASSERT_EQ(startup(iniFile.c_str(), nullptr), 0);
        }
        EXPECT_EQ(threadCount(), before + 1);
        // Unloading without shutdown must stop the thread and unload the network library too.
        ASSERT_TRUE(library.unload());
        EXPECT_FALSE(isLoaded(handlerFile()));
        EXPECT_EQ(threadCount(), before);
        EXPECT_FALSE(isLoaded(networkLibrary_));
    }
}

}
