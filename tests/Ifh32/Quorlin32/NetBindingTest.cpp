/*
 * Tests NetBinding against builds of the fake network library placed in variant folders under
 * FAKE_NET_DIR. A failed load must return its code, leave the library unloaded and make later
 * calls return -30. A complete library must pass each call through, as the call log read back
 * through the library's own fakeNetControl shows. It must also unload on netUnload or on a second
 * netLoad.
 */
#include "FakeNetControl.h"
#include "Ifh32/Quorlin32/NetBinding.h"

#include <dlfcn.h>
#include <cstring>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using quorlin::NetBinding;

fs::path variant(const char* name)
{
    return fs::path(FAKE_NET_DIR) / name;
}

// The library of a variant folder while it is loaded, else null.
void* loaded(const char* name)
{
    // RTLD_NOLOAD opens only a library already in the process and raises its count, so it is
    // closed at once; the pointer serves only as a flag.
    void* handle = dlopen((variant(name) / "libOSTREL32.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle;
}

std::string callsOf(const char* name)
{
    void* handle = dlopen((variant(name) / "libOSTREL32.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return "<not loaded>";
    // Read while the binding still holds the library, since the log lives in the library's static
    // state.
    auto control = reinterpret_cast<const FakeNetControl* (*)()>(dlsym(handle, "fakeNetControl"));
    std::string text = control()->calls();
    dlclose(handle);
    return text;
}

TEST(NetBinding, FailuresGiveTheirCodeAndLeaveNothingLoaded)
{
    struct Case {
        const char* folder;
        std::int16_t result;
    };
    // The "missing" and "incomplete" folders both give -34, and "failing" gives -2.
    const Case cases[] = {{"missing", -34}, {"incomplete", -34}, {"failing", -2}};
    for (const Case& c : cases) {
        NetBinding binding(variant(c.folder));
        EXPECT_EQ(binding.netLoad(512, "TCP"), c.result) << c.folder;
        EXPECT_FALSE(binding.isStarted());
        EXPECT_EQ(loaded(c.folder), nullptr) << c.folder;
        EXPECT_EQ(binding.createObject(nullptr, nullptr), -30);
    }
    NetBinding nowhere{fs::path()};
    EXPECT_EQ(nowhere.netLoad(512, "TCP"), -34);
}

TEST(NetBinding, CompleteLibraryStartsAndShutsDownOnUnload)
{
    {
        NetBinding binding(variant("complete"));
        ASSERT_EQ(binding.netLoad(512, "TCP"), 0);
        EXPECT_TRUE(binding.isStarted());
        ASSERT_NE(loaded("complete"), nullptr);

        int handle = 0;
        quorlin::ClientObjectDescriptor descriptor{};
        std::strcpy(descriptor.objectName, "XQUORLIN2");
        EXPECT_EQ(binding.createObject(&handle, &descriptor), 0);
        EXPECT_EQ(handle, 7);
        EXPECT_EQ(binding.connect(handle, "pc1", 5000), 0);
        EXPECT_EQ(binding.isConnected(handle), 0);
        EXPECT_EQ(binding.sendMsg(handle, "TM", 2), 0);
        std::uint8_t buffer[2048];
        // Nothing is scripted, so the receive gives the fake's timeout code, -10 here.
        EXPECT_EQ(binding.receiveMsg(handle, buffer, 10), -10);
        binding.trace(handle, "ITL", "INIT", 256);
        binding.destroyObject(handle);
        EXPECT_EQ(callsOf("complete"),
                  "startup 512 TCP;create XQUORLIN2;connect pc1 5000;send 2;receive 10;trace ITL INIT;destroy 7;");

        // The first unload reports 1 and the second 0, as nothing is left to release.
        EXPECT_EQ(binding.netUnload(), 1);
        EXPECT_FALSE(binding.isStarted());
        EXPECT_EQ(loaded("complete"), nullptr);
        EXPECT_EQ(binding.netUnload(), 0);
    }
    EXPECT_EQ(loaded("complete"), nullptr);
}

TEST(NetBinding, LoadingAgainReleasesTheEarlierBinding)
{
    NetBinding binding(variant("complete"));
    ASSERT_EQ(binding.netLoad(512, "TCP"), 0);
    ASSERT_EQ(binding.netLoad(512, "UDP"), 0);
    // Only the second start-up is logged, so the log restarted: the library was unloaded and
    // loaded afresh in between.
    EXPECT_EQ(callsOf("complete"), "startup 512 UDP;") << "a fresh load after the shutdown of the first";
}

TEST(NetBinding, GuardsEveryCallWhileNotStarted)
{
    NetBinding binding(variant("complete"));
    int handle = 0;
    std::uint8_t buffer[2048];
    EXPECT_EQ(binding.createObject(&handle, nullptr), -30);
    EXPECT_EQ(binding.connect(1, "pc1", 10), -30);
    EXPECT_EQ(binding.isConnected(1), -30);
    EXPECT_EQ(binding.receiveMsg(1, buffer, 10), -30);
    EXPECT_EQ(binding.sendMsg(1, buffer, 1), -30);
    // Calls without a result must simply return while nothing is loaded.
    binding.destroyObject(1);
    binding.trace(1, "ITL", "INIT", 256);
    EXPECT_EQ(handle, 0);
}

}
