/*
 * Tests the INI settings store. Each application has its own file, named after it, in the store
 * folder; a file is created only on the first save and written with CRLF line ends. Section and
 * key names match regardless of case, and values come back exactly, including non-ASCII, padding,
 * quotes and empty text. The user folder comes from XDG_CONFIG_HOME only when that is absolute,
 * otherwise from HOME/.config.
 */
#include "platform/settings/IniSettingsStore.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

using kit::IniSettingsStore;
using kit::test::readFile;
using kit::test::TempFolder;

TEST(IniSettingsStore, KeepsValuesPerApplicationExactly)
{
    TempFolder folder;
    IniSettingsStore store(folder / "nested" / "corvane-kit");

    // A get on an unsaved key returns the default and creates neither folder nor file.
    EXPECT_EQ(store.get("Quilmar", "Options", "BAUREIHE", "K40"), "K40");
    EXPECT_FALSE(std::filesystem::exists(store.folder()));

    store.save("Quilmar", "Options", "EDITOR", "c:\\windows\\system32\\notepad.exe");
    EXPECT_EQ(readFile(store.folder() / "Quilmar.ini"), "[Options]\r\nEDITOR=c:\\windows\\system32\\notepad.exe\r\n");

    // Saving an empty value stores it, so the later get returns empty rather than the default 1.
    for (const QString& value : {QString("Prüfstand €"), QString("  spaced  "), QString("\"quoted\""), QString("")}) {
        store.save("Quilmar", "Options", "Show Tips at Startup", value);
        EXPECT_EQ(store.get("Quilmar", "options", "show tips at startup", "1"), value);
    }
    EXPECT_EQ(store.get("Quilmar", "Options", "Show Tips at Startup", "1"), "");

    store.save("Munvale", "Options", "Fix_Selection", "3");
    EXPECT_EQ(store.get("Munvale", "Options", "Fix_Selection", "0"), "3");
    EXPECT_EQ(store.get("Quilmar", "Options", "Fix_Selection", "0"), "0");

    store.remove("Quilmar", "Options", "EDITOR");
    EXPECT_EQ(store.get("Quilmar", "Options", "EDITOR", "none"), "none");
    // Removing from an application with no file must not create one.
    store.remove("Lumitak", "Options", "EDITOR");
    EXPECT_FALSE(std::filesystem::exists(store.folder() / "Lumitak.ini"));
}

TEST(IniSettingsStore, UserFolderFollowsXdgConfigHome)
{
    const kit::test::ScopedEnv home("HOME", "/home/tester");

    kit::test::ScopedEnv configHome("XDG_CONFIG_HOME", "/srv/config");
    EXPECT_EQ(IniSettingsStore::forCurrentUser().folder(), "/srv/config/corvane-kit");
    // A relative XDG_CONFIG_HOME is ignored, giving the same HOME/.config folder as when it is
    // unset.
    configHome.set("relative/config");
    EXPECT_EQ(IniSettingsStore::forCurrentUser().folder(), "/home/tester/.config/corvane-kit");
    configHome.unset();
    EXPECT_EQ(IniSettingsStore::forCurrentUser().folder(), "/home/tester/.config/corvane-kit");
}
