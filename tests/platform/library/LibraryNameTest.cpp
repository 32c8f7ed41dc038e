/*
 * Checks how kit::nativeLibraryFileName turns a Windows library name into a native shared-library
 * file name: "lib" in front, one trailing ".dll" in any letter case dropped, ".so" added, while
 * names that are empty or only a suffix, dots, parent steps, separators or a drive give nothing.
 */
#include "platform/library/LibraryName.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* windows;
    const char* native;
};

TEST(LibraryName, MapsWindowsNamesToNativeFileNames)
{
    const NameCase cases[] = {
        {"OSTREL32.DLL", "libOSTREL32.so"},
        {"OSTREL32.dll", "libOSTREL32.so"},
        {"XVexa32.Dll", "libXVexa32.so"},
        {"Kelvo32", "libKelvo32.so"},
        {"name.dll.dll", "libname.dll.so"},
        {"a.DLLX", "liba.DLLX.so"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(kit::nativeLibraryFileName(c.windows), c.native) << c.windows;
}

TEST(LibraryName, RefusesNamesThatLeaveTheFolder)
{
    for (const char* name : {"", ".dll", ".", "..", "..\\evil.dll", "../evil.dll", "sub/x.dll", "C:\\x.dll"})
        EXPECT_FALSE(kit::nativeLibraryFileName(name)) << name;
    // The explicit length keeps the embedded NUL in the view; from the literal alone the name
    // would end at "a".
    EXPECT_FALSE(kit::nativeLibraryFileName(std::string_view("a\0b.dll", 7)));
}

}
