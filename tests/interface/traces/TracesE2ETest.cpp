// The runtime's traces on the demo installation: the simulated runtime
// writes them while Quilmar identifies the interface, and Quilmar's trace
// menu shows and archives them.
#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

std::vector<fs::path> foldersIn(const fs::path& folder)
{
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
    }
    return folders;
}

using Quilmar = DemoSessionTest;

TEST_F(Quilmar, OnTheDemoTheApiTraceOfTheIdentificationIsShownAndArchived)
{
    const fs::path traceFolder = drive / "CORVANE" / "TRACE";
    const fs::path editorLog = drive / "WINDOWS" / "system32" / "notepad.exe.log";
    ASSERT_TRUE(kit::ini::write(drive / "CORVANE" / "BIN" / "corvane.ini", "Configuration", "APITrace", "1"));
    seedSettings("[Options]\nShow Tips at Startup=0\nonline_update=False\n");

    QProcessEnvironment environment = plainEnvironment();
    // The viewer, then archive entry 1 into the folder it proposes.
    environment.insert("KIT_MENU_AFTER_START", "API_anzeigen_Click;API_IFH_copy_del_Click:1");
    environment.insert("KIT_ANSWER_BOXES", "1");
    environment.insert("KIT_MODAL_LOG", QString::fromStdString(boxes.string()));
    ASSERT_TRUE(start(environment));

    const std::string shown = "\"" + (traceFolder / "api.trc").string() + "\"\n";
    EXPECT_TRUE(waitFor([&] { return kit::test::readFile(editorLog) == shown; })) << kit::test::readFile(editorLog);
    ASSERT_TRUE(waitFor([&] {
        return !foldersIn(traceFolder).empty() && !fs::exists(traceFolder / "api.trc")
            && !fs::exists(traceFolder / "apiold.trc");
    })) << kit::test::readFile(boxes);

    const std::vector<fs::path> archives = foldersIn(traceFolder);
    ASSERT_EQ(archives.size(), 1u);
    // The proposed name is the archive base, which the folder name repeats.
    EXPECT_THAT(archives[0].filename().string(), testing::StartsWith(userName + "_"));
    EXPECT_THAT(kit::test::readFile(archives[0] / "v.trc"),
                testing::AllOf(testing::StartsWith("apiKvInit: interface STD:OBD\r\n"), testing::EndsWith("apiKvEnd\r\n")));
    EXPECT_EQ(kit::test::readFile(boxes), "Zielordner für v-ap-np-ad-nd Traces angeben.\n");

    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    ASSERT_TRUE(quilmar.waitForFinished(deadline(quiet::programEnd)));
    EXPECT_EQ(quilmar.exitCode(), 0);
}

}
