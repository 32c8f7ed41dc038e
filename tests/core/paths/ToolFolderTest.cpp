/*
 * Tests ToolFolderTable lookups against a quilmar.ini in a temporary folder that the mapper
 * presents as drive C:. app reads the [APP] section and tool reads the [TOOL] section. Each result
 * carries a folder, a joined path and a configured flag, and beside builds a sibling path in the
 * same folder. The cases cover case-insensitive names, trailing separators, missing entries and
 * re-reading the table.
 */
#include "common/ini/IniAccess.h"
#include "common/trace/TraceWriter.h"
#include "core/paths/ToolFolder.h"
#include "core/state/IniOptions.h"
#include "core/state/ProgramState.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ToolFolderTest : public testing::Test {
protected:
    // Writes the file that the mapper resolves for C:\QUILMAR\quilmar.ini, the folder that tools
    // is given.
    void table(const std::string& text) { kit::test::writeFile(temp / "c" / "QUILMAR" / "quilmar.ini", text); }

    kit::test::TempFolder temp;
    kit::PathMapper paths {{{"C:", temp / "c"}}};
    quilmar::ProgramState state;
    kit::test::ScriptedPrompter prompter;
    kit::TraceWriter trace {temp / "c" / "QUILMAR"};
    // Members are built in declaration order, so ini receives an already-built prompter, mapper
    // and trace writer, and tools receives ini.
    kit::IniAccess ini {prompter, paths, quilmar::quilmarIniOptions(trace, state)};
    quilmar::ToolFolderTable tools {ini, u"C:\\QUILMAR"_s};

    void SetUp() override { std::filesystem::create_directories(temp / "c" / "QUILMAR"); }
};

TEST_F(ToolFolderTest, NamesMatchWithoutRegardToCase)
{
    // The section is spelled [Tool] and the lookups below use other cases, yet every entry is
    // found.
    table("[APP]\r\nSPARLINT.INI=C:\\SPARLINT\\BIN\r\n[Tool]\r\nWfxUser.dat=\\\\SERVER\\DATA\r\n");
    EXPECT_EQ(tools.tableFile(), u"C:\\QUILMAR\\quilmar.ini"_s);

    const quilmar::ToolPath flash = tools.app(u"sparlint.ini"_s);
    EXPECT_TRUE(flash.configured);
    EXPECT_EQ(flash.folder, u"C:\\SPARLINT\\BIN"_s);
    EXPECT_EQ(flash.path, u"C:\\SPARLINT\\BIN\\sparlint.ini"_s);
    EXPECT_EQ(tools.tool(u"WfxUser.dat"_s).path, u"\\\\SERVER\\DATA\\WfxUser.dat"_s);
    // The second argument names the file to join to the folder, in place of the key.
    EXPECT_EQ(tools.app(u"SPARLINT.INI"_s, u"SPARLINT.EXE"_s).path, u"C:\\SPARLINT\\BIN\\SPARLINT.EXE"_s);
}

TEST_F(ToolFolderTest, ATrailingSeparatorIsNotDoubled)
{
    // A trailing backslash or slash is kept as the joint: C:/YRF/ plus yrf.ini gives
    // C:/YRF/yrf.ini.
    table("[APP]\r\nCORVANE.INI=C:\\CORVANE\\BIN\\\r\nYRF.INI=C:/YRF/\r\n");
    const quilmar::ToolPath runtime = tools.app(u"CORVANE.INI"_s, u"corvane.ini"_s);
    EXPECT_EQ(runtime.path, u"C:\\CORVANE\\BIN\\corvane.ini"_s);
    EXPECT_EQ(runtime.beside(u"REMOTE.INI"_s).path, u"C:\\CORVANE\\BIN\\REMOTE.INI"_s);
    EXPECT_EQ(tools.app(u"yrf.ini"_s).path, u"C:/YRF/yrf.ini"_s);
}

TEST_F(ToolFolderTest, AMissingEntryIsNotConfigured)
{
    // An empty value, an absent key and a key looked up in the wrong section all give an
    // unconfigured result with no folder.
    table("[APP]\r\nCORVANE.INI=\r\n");
    for (const quilmar::ToolPath& missing : {tools.app(u"CORVANE.INI"_s), tools.app(u"RIGBOX32.INI"_s),
                                             tools.tool(u"CORVANE.INI"_s)}) {
        EXPECT_FALSE(missing.configured);
        EXPECT_EQ(missing.folder, QString());
    }
    const quilmar::ToolPath toolSet = tools.app(u"RIGBOX32.INI"_s, u"rigbox32.ini"_s);
    // With no folder, the path is just a separator and the file name.
    EXPECT_EQ(toolSet.path, u"\\rigbox32.ini"_s) << "kept for the messages";
    EXPECT_FALSE(toolSet.beside(u"REMOTE.INI"_s).configured);

    std::filesystem::remove(temp / "c" / "QUILMAR" / "quilmar.ini");
    EXPECT_FALSE(tools.app(u"CORVANE.INI"_s).configured) << "a missing table gives no folder";
}

TEST_F(ToolFolderTest, EveryLookupReadsTheTableAgain)
{
    // The same key is written twice between lookups. The second lookup sees the new folder, so
    // nothing is cached.
    table("[APP]\r\nCORVANE.INI=C:\\OLD\\BIN\r\n");
    EXPECT_EQ(tools.app(u"CORVANE.INI"_s).folder, u"C:\\OLD\\BIN"_s);
    table("[APP]\r\nCORVANE.INI=C:\\NEW\\BIN\r\n");
    EXPECT_EQ(tools.app(u"CORVANE.INI"_s).folder, u"C:\\NEW\\BIN"_s);
}

}
