/*
 * Tests a registry held in a .reg text file. It reads keys and values below the machine root and
 * treats a missing file as empty without creating it. It can read a file it may not write. It
 * deletes a key by writing a replacement and renaming it over the file, which keeps the mode bits
 * and fails without change when the folder cannot be written. It also finds where the file lives
 * from the machine configuration named by KIT_MACHINE_CONFIG.
 */
#include "platform/registry/RegistryFile.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder; folder and file are initialised from temp, so temp must
// stay declared before them.
class RegistryFileTest : public testing::Test {
protected:
    void write(const std::string& text) { kit::test::writeFile(file, text); }
    std::string read() const { return kit::test::readFile(file); }

    kit::test::TempFolder temp;
    fs::path folder = temp.path();
    fs::path file = temp / "machine.reg";
};

TEST_F(RegistryFileTest, ReadsBelowTheMachineRoot)
{
    // Paths given to RegistryFile are relative to HKEY_LOCAL_MACHINE and match regardless of case;
    // the empty path names the root itself, and dword 0000005e reads as 94.
    write("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker]\r\n\"Count\"=dword:0000005e\r\n");
    kit::RegistryFile registry(file);
    EXPECT_TRUE(registry.keyExists("software\\maker"));
    EXPECT_TRUE(registry.keyExists(""));
    ASSERT_TRUE(registry.value("SOFTWARE\\Maker", "count").has_value());
    EXPECT_EQ(registry.value("SOFTWARE\\Maker", "count")->number, 94u);
}

TEST_F(RegistryFileTest, MissingFileIsAnEmptyRegistry)
{
    kit::RegistryFile registry(folder / "none.reg");
    EXPECT_FALSE(registry.keyExists("SOFTWARE"));
    EXPECT_FALSE(registry.value("SOFTWARE", "x").has_value());
    // With no file there is nothing to delete, so deleteKey reports false and must not create the
    // file.
    EXPECT_FALSE(registry.deleteKey("SOFTWARE"));
    EXPECT_FALSE(fs::exists(folder / "none.reg"));
}

TEST_F(RegistryFileTest, ReadsAFileThatMayNotBeWritten)
{
    write("[HKEY_LOCAL_MACHINE\\K]\r\n\"v\"=\"1\"\r\n");
    // Only read permission is left, so constructing and reading need no write access.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    kit::RegistryFile registry(file);
    ASSERT_TRUE(registry.value("K", "v").has_value());
    EXPECT_EQ(registry.value("K", "v")->text, "1");
}

TEST_F(RegistryFileTest, DeleteReplacesTheFileAndKeepsItsPermissions)
{
    // Deleting A drops its header, its value and the empty line after it, leaving the REGEDIT4
    // head and B's header.
    write("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=\"1\"\r\n\r\n[HKEY_LOCAL_MACHINE\\B]\r\n");
    ::chmod(file.c_str(), 0640);
    struct stat before {};
    ::stat(file.c_str(), &before);
    kit::RegistryFile registry(file);
    ASSERT_TRUE(registry.deleteKey("a"));
    EXPECT_EQ(read(), "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\B]\r\n");
    struct stat after {};
    ::stat(file.c_str(), &after);
    // A new inode proves the file was replaced; 07777 masks the mode to its permission bits, which
    // must still be 0640.
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by rename, not rewritten in place";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(RegistryFileTest, DeleteIntoAFolderThatCannotBeWrittenFailsAndKeepsTheFile)
{
    // Directory permissions do not stop root, so the failure cannot be provoked then.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    write("[HKEY_LOCAL_MACHINE\\A]\r\n");
    // The file stays readable, but no new file can be created beside it, so the replacement cannot
    // be written and deleteKey must fail.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    kit::RegistryFile registry(file);
    EXPECT_FALSE(registry.deleteKey("A"));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(read(), "[HKEY_LOCAL_MACHINE\\A]\r\n");
}

TEST_F(RegistryFileTest, FileNamedByTheMachineConfiguration)
{
    const fs::path config = folder / "machine.ini";
    const kit::test::ScopedEnv machineConfig("KIT_MACHINE_CONFIG", config);
    std::ofstream(config, std::ios::binary) << "[System]\r\n";
    EXPECT_EQ(kit::machineRegistryFile(), folder / "registry.reg");
    std::ofstream(config, std::ios::binary) << "[System]\r\nRegistry=reg/hklm.reg\r\n";
    EXPECT_EQ(kit::machineRegistryFile(), folder / "reg/hklm.reg");
    std::ofstream(config, std::ios::binary) << "[System]\r\nRegistry=/srv/kit/registry.reg\r\n";
    EXPECT_EQ(kit::machineRegistryFile(), "/srv/kit/registry.reg");
}

}
