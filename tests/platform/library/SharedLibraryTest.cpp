/*
 * Loads the probe library named by the absolute path in PROBE_LIBRARY through kit::SharedLibrary
 * and checks symbol lookup, refusal of relative or missing files, hand-over on move, and that
 * destroying or unloading the object takes the library out of the process.
 */
#include "platform/library/SharedLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using Probe = int (*)();

// RTLD_NOLOAD returns a handle only for a library already mapped and never maps one; the reference
// it adds is dropped at once so the check does not keep the library loaded.
bool probeIsLoaded()
{
    void* handle = dlopen(PROBE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(SharedLibrary, LoadsByAbsolutePathAndUnloadsWithTheObject)
{
    {
        kit::SharedLibrary library;
        ASSERT_TRUE(library.load(PROBE_LIBRARY)) << library.error();
        auto probe = reinterpret_cast<Probe>(library.symbol("kitLibraryProbe"));
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe(), 42);
        EXPECT_EQ(library.symbol("noSuchSymbol"), nullptr);
        // Local binding: the library's symbols do not leak into later lookups.
        EXPECT_EQ(dlsym(RTLD_DEFAULT, "kitLibraryProbe"), nullptr);
        EXPECT_EQ(kit::folderOfLoadedFile(reinterpret_cast<const void*>(probe)),
                  std::filesystem::path(PROBE_LIBRARY).parent_path());
        EXPECT_TRUE(probeIsLoaded());
    }
    // The inner scope has ended, so the object's destructor must have unmapped the library.
    EXPECT_FALSE(probeIsLoaded());
}

TEST(SharedLibrary, RefusesRelativePathsAndMissingFiles)
{
    kit::SharedLibrary library;
    // A bare file name is refused even though the library's folder holds it, and the refusal
    // leaves an error text.
    EXPECT_FALSE(library.load(std::filesystem::path(PROBE_LIBRARY).filename()));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_FALSE(library.error().empty());
    EXPECT_FALSE(library.load(std::filesystem::path(PROBE_LIBRARY).parent_path() / "libabsent.so"));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_FALSE(probeIsLoaded());
}

TEST(SharedLibrary, MovingHandsOverTheLoadedLibrary)
{
    kit::SharedLibrary first;
    ASSERT_TRUE(first.load(PROBE_LIBRARY));
    kit::SharedLibrary second = std::move(first);
    // The moved-from object holds nothing, so only second's unload releases the library.
    EXPECT_FALSE(first.isLoaded());
    EXPECT_TRUE(second.isLoaded());
    EXPECT_TRUE(second.unload());
    EXPECT_FALSE(probeIsLoaded());
}

}
