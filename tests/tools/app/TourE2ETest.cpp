// A user's day with the real Quilmar on a fresh demo installation, on a
// virtual X server: each step is taken as the user takes it, and after each
// the test looks at what the step must leave behind.
#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

// The programs still running that this Quilmar started, or Quilmar itself:
// they all have the test's steps file in their environment.
std::vector<std::string> kitProcesses(const fs::path& steps)
{
    const QByteArray mark = QByteArray("KIT_STEPS_FILE=") + QByteArray::fromStdString(steps.string()) + '\0';
    std::vector<std::string> found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile environment(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().contains(mark))
            found.push_back(QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).symLinkTarget().toStdString());
    }
    return found;
}

class Tour : public DemoSessionTest {
protected:
    Tour() { seedDemoSettings(); }

    void start()
    {
        QProcessEnvironment environment = this->environment();
        // The X server of the test.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
        environment.insert("KIT_STEPS_LOG", QString::fromStdString(stepsLog.string()));
        environment.insert("KIT_STANDIN_LIFETIME_MS", "3000");
        ASSERT_TRUE(DemoSession::start(environment));
    }

    // Takes the steps in turn; true once the first has returned.
    testing::AssertionResult take(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            stepLines += line + "\n";
        kit::test::writeFile(steps, stepLines);
        const std::string done = "done " + lines.front();
        if (waitFor([&] {
                const std::vector<std::string> logged = linesOf(stepsLog);
                return std::find(logged.begin(), logged.end(), done) != logged.end();
            }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "steps taken:\n" << kit::test::readFile(stepsLog) << "windows and boxes:\n"
                                           << kit::test::readFile(boxes);
    }

    // The log line a "report" step wrote.
    std::string report()
    {
        const std::size_t before = linesOf(stepsLog).size();
        if (!take({"report"}))
            return "no report";
        return linesOf(stepsLog).at(before);
    }

    std::optional<std::string> runtimeIni(const char* section, const char* key)
    {
        return kit::ini::read(drive / "CORVANE" / "BIN" / "corvane.ini", section, key);
    }

    const fs::path stepsLog = temp / "steps.log";
    std::string stepLines;
};

TEST_F(Tour, AUsersDayOnTheDemo)
{
    const std::string& user = userName;
    start();

    // The start-up: the version check finds every tool, lights its lamp and
    // enables its button.
    ASSERT_TRUE(versionChecked("QXN_Ver"));
    EXPECT_EQ(report(), "LED2=1,LED3=1,LED4=1,LED5=1,LED6=1,LED7=1|Command1,Command3,Command4,Command7,Command10,Command14");

    // The OBD interface, with the runtime's API trace on.
    ASSERT_TRUE(take({"choose Combo1=STD:OBD"}));
    EXPECT_EQ(runtimeIni("Configuration", "Interface"), "STD:OBD");
    ASSERT_TRUE(take({"choose APItrc_Value=1"}));
    EXPECT_EQ(runtimeIni("Configuration", "APITrace"), "1");

    // The vehicle order, read from the simulated vehicle into its report,
    // which the editor shows.
    const fs::path editorLog = drive / "WINDOWS" / "system32" / "notepad.exe.log";
    const fs::path order = drive / "QUILMAR" / "fg_output.txt";
    ASSERT_TRUE(take({"menu get_FA1_Click"}));
    EXPECT_THAT(kit::test::readFile(order), testing::StartsWith("STANDARD_FA STRING: K40#0305"));
    EXPECT_TRUE(waitFor([&] { return linesOf(editorLog).size() == 1; }));
    EXPECT_EQ(kit::test::readFile(editorLog), "\"" + order.string() + "\"\n");

    // The API trace archived into the folder the box proposes, the traces
    // deleted.
    const fs::path traces = drive / "CORVANE" / "TRACE";
    ASSERT_TRUE(fs::exists(traces / "api.trc"));
    ASSERT_TRUE(take({"menu API_IFH_copy_del_Click 1", "modal OK"}));
    EXPECT_THAT(linesOf(stepsLog), testing::Contains("in Zielordner für v-ap-np-ad-nd Traces angeben."));
    EXPECT_FALSE(fs::exists(traces / "api.trc"));
    std::vector<fs::path> archives;
    for (const auto& entry : fs::directory_iterator(traces)) {
        if (entry.is_directory())
            archives.push_back(entry.path());
    }
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_THAT(archives[0].filename().string(), testing::StartsWith(user + "_"));
    EXPECT_TRUE(fs::exists(archives[0] / "v.trc"));

    // A Komfort batch run with the flash tool's stand-in, to its protocol,
    // which the editor shows; the control file gets the end marker.
    const fs::path batch = drive / "SPARLINT" / "Batch";
    ASSERT_TRUE(take({"slider 1"}));
    ASSERT_TRUE(take({"file TEST.ctl"}));
    ASSERT_TRUE(take({"press Command1"}));
    EXPECT_EQ(kit::test::readFile(batch / "TEST.ctl"), "[Batch]\r\nEND=on\r\n");
    EXPECT_EQ(kit::ini::read(batch / "TEST_.prt", "MULTIFLASH", "ERG"), "OKAY");
    EXPECT_TRUE(waitFor([&] { return linesOf(editorLog).size() == 2; }));
    EXPECT_EQ(linesOf(editorLog).back(), "\"" + (batch / "TEST_.prt").string() + "\"");

    // A multi-flash job file to its end: five jobs on the CAN interface's
    // two units; the fatal one leaves its protocol; both tables are shown.
    ASSERT_TRUE(take({"slider 3"}));
    ASSERT_TRUE(take({"file ZWEI_CAN.ct2"}));
    ASSERT_TRUE(take({"press Command1"}));
    const auto finished = [&] {
        const std::vector<std::string> jobs = linesOf(batch / "Tab_Inst.txt");
        return std::count_if(jobs.begin(), jobs.end(), [](const std::string& row) { return row.find("  2  ") != std::string::npos; });
    };
    EXPECT_TRUE(waitFor([&] { return finished() == 5; }, quiet::jobFile))
        << kit::test::readFile(batch / "Tab_Inst.txt") << kit::test::readFile(stepsLog) << kit::test::readFile(boxes);
    EXPECT_TRUE(fs::exists(batch / "MBE0002_err_JOB4.prt"));
    EXPECT_TRUE(waitFor([&] { return linesOf(editorLog).size() == 4; }));
    EXPECT_THAT(kit::test::readFile(editorLog), testing::HasSubstr("Tab_Inst.txt"));

    // A remote mode.
    ASSERT_TRUE(take({"choose Combo1=REMOTE:"}));
    ASSERT_TRUE(take({"choose Combo5=BRIMO_WERK"}));
    EXPECT_EQ(runtimeIni("Configuration", "Interface"), "REMOTE:BRIMO_WERK");
    EXPECT_EQ(runtimeIni("TCP", "RemoteHost"), "BRIMO01");

    // The CAN settings, closed with their save button as they are: the
    // window shows and the handler's file stays as it was.
    const fs::path can32 = drive / "CORVANE" / "BIN" / "Can32.ini";
    const std::string channels = kit::test::readFile(can32);
    ASSERT_TRUE(take({"choose Combo1=STD:CAN"}));
    ASSERT_TRUE(take({"press Command8", "modal Speichern und schließen"}));
    EXPECT_THAT(linesOf(stepsLog), testing::Contains("in Vector CAN-Konfiguration"));
    EXPECT_EQ(kit::test::readFile(can32), channels);

    // The tool set, with the interface the panel shows.
    ASSERT_TRUE(take({"press Command3"}));
    EXPECT_TRUE(waitFor([&] { return linesOf(drive / "CORVANE" / "BIN" / "rigbox32.EXE.log").size() == 1; }));
    EXPECT_EQ(runtimeIni("Configuration", "Interface"), "STD:CAN");

    // quilmar.ini from the INI-file menu, in the desktop's editor.
    // It asks whether to reconfigure after the editor: not now.
    ASSERT_TRUE(take({"menu edit_ini_Click 1", "modal Nein"}));
    EXPECT_THAT(linesOf(stepsLog), testing::Contains(testing::StartsWith("in Rekonfigurieren?")));
    // Earlier steps left their lines in the editor's log: wait for this one.
    EXPECT_TRUE(waitFor([&] {
        return kit::test::readFile(drive / "WINDOWS" / "system32" / "notepad.exe.log").find("/c/QUILMAR/quilmar.ini\"")
            != std::string::npos;
    }));

    // An interface that does not answer: the runtime's error code in the
    // status bar opens its explanation.
    ASSERT_TRUE(take({"choose Combo1=STD:FUNK"}));
    ASSERT_TRUE(take({"panel 1", "modal Save and Close"}));
    EXPECT_THAT(linesOf(stepsLog), testing::Contains("in CORVANE-Fehlerbehandlung - IFH-0009"));

    // The close box ends Quilmar: the user leaves the shared register, and no
    // program of the kit is left running.
    ASSERT_TRUE(take({"close"}));
    ASSERT_TRUE(quilmar.waitForFinished(deadline(quiet::programEnd)));
    EXPECT_EQ(quilmar.exitCode(), 0);
    EXPECT_FALSE(kit::ini::read(users, user, "Rechner_Name").has_value());
    EXPECT_TRUE(waitFor([&] { return kitProcesses(steps).empty(); }, quiet::programEnd))
        << testing::PrintToString(kitProcesses(steps));
    EXPECT_THAT(linesOf(boxes), testing::Each(testing::AnyOf("Vector CAN-Konfiguration", testing::StartsWith("Rekonfigurieren?"),
                                                              "CORVANE-Fehlerbehandlung - IFH-0009")))
        << "no other window or box waited for an answer";
}

}
