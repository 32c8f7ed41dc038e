#include "platform/ini/IniFile.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/DemoSession.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

// The colleagues registered in the demo's shared user register.
const std::vector<std::string> demoUsers = {"MEIER", "SCHULZ", "Becker", "ADLER", "wagner"};

// Every file and folder below the target with its bytes.
std::map<std::string, std::string> tree(const fs::path& target)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(target)) {
        const std::string name = fs::relative(entry.path(), target).string();
        files[name] = entry.is_regular_file() ? kit::test::readFile(entry.path()) : std::string("<folder>");
    }
    return files;
}

// A test's copy of the demo is what the script lays out there: laying it out
// again changes nothing.
TEST(DemoInstallation, LayingItOutAgainGivesTheSameTreeAndKeepsTheUsersFiles)
{
    kit::test::TempFolder temp;
    const fs::path target = temp / "demo";
    copyDemo(target);
    const auto first = tree(target);
    EXPECT_TRUE(first.count("c/CORVANE/BIN/libKelvo32.so"));
    EXPECT_TRUE(first.count("c/BRAX/BRAX.EXE")) << "the path settings find the test-procedure tool";
    const std::string manual = first.at("c/QUILMAR/Manual.pdf");
    EXPECT_TRUE(manual.starts_with("%PDF-1.4\n") && manual.ends_with("%%EOF\n")) << manual;
    EXPECT_EQ(manual.find('\r'), std::string::npos) << "the handbook is installed as it is";
    EXPECT_TRUE(first.count("c/CORVANE/SIM/UTILITY.sim"));
    std::vector<std::string> simulation;
    for (const auto& [name, bytes] : first) {
        if (name.starts_with("c/CORVANE/SIM/"))
            simulation.push_back(name);
    }
    EXPECT_EQ(simulation, (std::vector<std::string> {
                              "c/CORVANE/SIM/CAS.sim", "c/CORVANE/SIM/FA.sim", "c/CORVANE/SIM/INTERFACES.INI",
                              "c/CORVANE/SIM/K40.sim",
                              "c/CORVANE/SIM/K40_GESPERRT", "c/CORVANE/SIM/K40_GESPERRT/CAS.sim",
                              "c/CORVANE/SIM/K40_GESPERRT/Lm_k40_2.sim", "c/CORVANE/SIM/K40_GESPERRT/STATE.INI",
                              "c/CORVANE/SIM/K40_GESPERRT/VEXA_PC3.sim", "c/CORVANE/SIM/Lm_k40_2.sim",
                              "c/CORVANE/SIM/UTILITY.sim", "c/CORVANE/SIM/VEXA_PC3.sim", "c/CORVANE/SIM/ZGW_01.sim"}))
        << "the simulation files with the simulated vehicles' folders, and nothing else";
    EXPECT_NE(first.at(".kit-installed").find("\tc/CORVANE/SIM/K40_GESPERRT/STATE.INI\n"), std::string::npos)
        << "a vehicle's files are recorded as installed";
    EXPECT_TRUE(first.count("c/SPARLINT/BIN/SPARLINT.EXE"));
    EXPECT_EQ(first.at("c/QUILMAR/quilmar.dat").find("Baureihen=E60,E90,K40,R50,\r\n") == std::string::npos, false)
        << "installed with CR LF";

    layOut(target);
    EXPECT_EQ(tree(target), first);
    EXPECT_NE(first.at("machine.ini").find("\nC=" + (target / "c").string() + "\n"), std::string::npos);

    const fs::path table = target / "c" / "QUILMAR" / "quilmar.ini";
    kit::test::writeFile(table, "[APP]\r\nCORVANE.INI=C:\\ELSEWHERE\\BIN\r\n");
    fs::remove(target / "c" / "DATA" / "WfxUser.dat");
    layOut(target);
    EXPECT_EQ(kit::test::readFile(table), "[APP]\r\nCORVANE.INI=C:\\ELSEWHERE\\BIN\r\n");
    EXPECT_TRUE(fs::exists(target / "c" / "DATA" / "WfxUser.dat")) << "a missing file is laid out again";
}

TEST(DemoInstallation, LayingItOutAgainRefreshesWhatTheUserLeftAlone)
{
    kit::test::TempFolder temp;
    const fs::path target = temp / "demo";
    copyDemo(target);
    const fs::path tips = target / "c" / "QUILMAR" / "TIPOFDAY.TXT";
    const std::string current = kit::test::readFile(tips);

    // As an earlier kit left it: its own text, recorded as installed.
    kit::test::writeFile(tips, "Alter Tipp\r\n");
    const fs::path record = target / ".kit-installed";
    std::string entries = kit::test::readFile(record);
    const std::string line = "\tc/QUILMAR/TIPOFDAY.TXT\n";
    const std::size_t end = entries.find(line);
    ASSERT_NE(end, std::string::npos);
    const std::size_t start = entries.rfind('\n', end) == std::string::npos ? 0 : entries.rfind('\n', end) + 1;
    // The SHA-256 of "Alter Tipp\r\n".
    entries.replace(start, end - start, "224574df219e70bd8d85a2a6562f37ca4f7f99a55a95aab86910817cd0d42bef");
    kit::test::writeFile(record, entries);
    layOut(target);
    EXPECT_EQ(kit::test::readFile(tips), current) << "a supplied file the user did not change is brought up to date";
}

// An earlier kit's machine configuration gets the keys it lacks; what the
// user set stays, and no editor is named where none was.
TEST(DemoInstallation, LayingItOutAgainCompletesTheMachineConfiguration)
{
    kit::test::TempFolder temp;
    const fs::path target = temp / "demo";
    copyDemo(target);
    const fs::path config = target / "machine.ini";
    kit::test::writeFile(config, "[drives]\nC=/elsewhere\nD=/data\n\n[System]\nUserName=ANNA\n[Quilmar]\nTestKey_T_SMB=MINE\n");
    layOut(target);

    EXPECT_EQ(kit::ini::read(config, "Drives", "C"), "/elsewhere");
    EXPECT_EQ(kit::ini::read(config, "Drives", "D"), "/data");
    EXPECT_EQ(kit::ini::read(config, "System", "UserName"), "ANNA");
    EXPECT_EQ(kit::ini::read(config, "System", "SystemFolder"), "C:\\WINDOWS\\system32");
    EXPECT_EQ(kit::ini::read(config, "System", "TextEditor"), std::nullopt);
    EXPECT_EQ(kit::ini::read(config, "Quilmar", "TestKey_T_SMB"), "MINE");
    EXPECT_EQ(kit::ini::read(config, "Quilmar", "TestKey_T_SMC"), "TCD5C17D18644F60FEF62C56F8");
    EXPECT_EQ(kit::ini::read(config, "Ports", "COM1"), (target / "dev" / "COM1").string());
    EXPECT_EQ(kit::ini::read(config, "Ports", "COM16"), "none");
    EXPECT_TRUE(kit::test::readFile(config).starts_with(
        "[drives]\nC=/elsewhere\nD=/data\n\n[System]\nUserName=ANNA\nSystemFolder=C:\\WINDOWS\\system32\n"
        "Ipconfig=C:\\WINDOWS\\system32\\ipconfig.exe\n[Quilmar]\nTestKey_T_SMB=MINE\nTestKey_T_SMA="))
        << "the missing keys at the end of their sections, the blank line kept";
    EXPECT_EQ(kit::ini::sectionNames(config), (std::vector<std::string> {"drives", "System", "Quilmar", "Ports"}));

    const std::string completed = kit::test::readFile(config);
    layOut(target);
    EXPECT_EQ(kit::test::readFile(config), completed) << "complete, it stays as it is";
}

// The demo with the settings that leave out the tips and the update reminder
// and nothing else of the demo's own.
class Quilmar : public DemoSessionTest {
protected:
    Quilmar() { seedSettings(quietSettings); }

    static constexpr const char* quietSettings = "[Options]\nShow Tips at Startup=0\nonline_update=False\n";
};

TEST_F(Quilmar, StartsOnTheDemoAndEndsOnSigtermWithoutItsRegisterSectionAndWithItsInterfaceApplied)
{
    const fs::path runtimeIni = target / "c" / "CORVANE" / "BIN" / "corvane.ini";

    // The user Quilmar will run as, registered like any running Quilmar.
    ASSERT_FALSE(userName.empty());
    ASSERT_TRUE(kit::ini::write(users, userName, "Rechner_Name", "E2E"));
    // The shutdown applies the interface panel's interface again.
    ASSERT_TRUE(kit::ini::write(runtimeIni, "Configuration", "Interface", "VEXA"));

    ASSERT_TRUE(start(plainEnvironment(), "Quilmar"));

    waitFor([&] { return kit::ini::read(runtimeIni, "Configuration", "TracePath").has_value(); });
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "EcuPath"), "C:\\CORVANE\\ECU");
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "SimulationPath"), "C:\\CORVANE\\SIM");
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "TracePath"), "C:\\CORVANE\\TRACE");
    ASSERT_EQ(quilmar.state(), QProcess::Running);

    QElapsedTimer shutdown;
    shutdown.start();
    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    ASSERT_TRUE(quilmar.waitForFinished(deadline(quiet::programEnd)));
    EXPECT_LT(shutdown.elapsed(), deadline(quiet::shutdown));
    EXPECT_EQ(quilmar.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quilmar.exitCode(), 0);

    EXPECT_EQ(kit::ini::sectionNames(users), demoUsers);
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "Interface"), "STD:OBD");
    // The host box's design text is no host: the one written before stays.
    EXPECT_EQ(kit::ini::read(runtimeIni, "TCP", "RemoteHost"), "WERKSTATT01");
}

TEST_F(Quilmar, OnlineUpdateShutsDownThenStartsTheUpdater)
{
    const fs::path program = target / "c" / "QUILMAR";

    ASSERT_FALSE(userName.empty());
    ASSERT_TRUE(kit::ini::write(users, userName, "Rechner_Name", "E2E"));
    // The stand-in updater ends after its work instead of showing its window.
    ASSERT_TRUE(kit::ini::write(program / "standin.ini", "Pendrel.exe", "Exit", "1"));

    QProcessEnvironment environment = plainEnvironment();
    environment.insert("KIT_MENU_AFTER_START", "cmdUPDATE_Click");
    ASSERT_TRUE(start(environment));
    ASSERT_TRUE(quilmar.waitForFinished(deadline(quiet::reaction)));
    EXPECT_EQ(quilmar.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quilmar.exitCode(), 0);
    EXPECT_EQ(kit::ini::sectionNames(users), demoUsers);

    // The updater runs on its own; it records its start without arguments and
    // the day of its check.
    const std::string today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    waitFor([&] { return kit::ini::read(program / "update.ris", "Setup", "LastChecked") == today; });
    EXPECT_EQ(kit::ini::read(program / "update.ris", "Setup", "LastChecked"), today);
    EXPECT_EQ(kit::test::readFile(program / "Pendrel.exe.log"), "\n");
}

// "Konfiguration" for the CAN interface opens its settings window with the
// demo's two driver channels; choosing a unit and a bit rate writes that
// channel's bit rate into Can32.ini and nothing else.
TEST_F(Quilmar, CanSettingsWindowListsTheDemoChannelsAndWritesTheBitRate)
{
    const fs::path can32 = target / "c" / "CORVANE" / "BIN" / "Can32.ini";
    const fs::path windowLog = temp / "window.log";
    const std::string before = kit::test::readFile(can32);
    ASSERT_EQ(kit::ini::read(can32, "CORVANE_4", "CAN_BTR0"), "0x43");

    QProcessEnvironment environment = plainEnvironment();
    environment.insert("KIT_CONFIGURE", "STD:CAN");
    environment.insert("KIT_CAN_CHOOSE", "Combo2=C;Combo4=LOWSPEED(100kb)");
    environment.insert("KIT_WINDOW_LOG", QString::fromStdString(windowLog.string()));
    ASSERT_TRUE(start(environment));

    waitFor([&] { return kit::test::readFile(windowLog).find("done Combo4") != std::string::npos; });
    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    ASSERT_TRUE(quilmar.waitForFinished(deadline(quiet::programEnd)));

    EXPECT_EQ(kit::test::readFile(windowLog),
              "Combo2: _,C\nCombo1: CORVANE_1,CORVANE_4\ndone Combo2=C\ndone Combo4=LOWSPEED(100kb)\n");
    std::string expected = before;
    const std::string rate = "[CORVANE_4]\r\nCAN_BTR0=0x43";
    ASSERT_NE(expected.find(rate), std::string::npos);
    expected.replace(expected.find(rate), rate.size(), "[CORVANE_4]\r\nCAN_BTR0=0x49");
    EXPECT_EQ(kit::test::readFile(can32), expected);
}

// SIGTERM while a start-up box waits for an answer: the shutdown runs inside
// the box, the box closes as by its Escape button, the start-up goes no
// further, and the program ends without leaving its user in the register.
TEST_F(Quilmar, SigtermWhileAStartUpBoxIsOpenEndsTheProgramAndTheStartUp)
{
    // A missing program data file is reported in a box, before the interface
    // selection and the version check, which registers the user.
    fs::remove(target / "c" / "QUILMAR" / "quilmar.dat");

    seedSettings(std::string(quietSettings) + "VER_CHECK=True\n");
    const std::vector<std::string> sectionsBefore = kit::ini::sectionNames(users);

    QProcessEnvironment environment = plainEnvironment();
    environment.insert("KIT_MODAL_LOG", QString::fromStdString(boxes.string()));
    ASSERT_TRUE(start(environment));

    waitFor([&] { return kit::test::readFile(boxes).find("quilmar.dat") != std::string::npos; });
    ASSERT_NE(kit::test::readFile(boxes).find("kann nicht geöffnet werden."), std::string::npos);
    ASSERT_EQ(quilmar.state(), QProcess::Running) << "the box waits for an answer";

    QElapsedTimer shutdown;
    shutdown.start();
    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    const bool ended = quilmar.waitForFinished(deadline(quiet::programEnd));
    if (!ended) {
        quilmar.kill();
        quilmar.waitForFinished(deadline(quiet::programEnd));
    }
    ASSERT_TRUE(ended) << "the program still waits for an answer after its shutdown";
    EXPECT_LT(shutdown.elapsed(), deadline(quiet::shutdown));
    EXPECT_EQ(quilmar.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quilmar.exitCode(), 0);

    const std::vector<std::string> sections = kit::ini::sectionNames(users);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), userName), 0) << "no ghost user";
    EXPECT_EQ(sections, sectionsBefore);
}

// "Fahrzeugauftrag lesen" on the demo's vehicle: the simulated runtime's
// answers, decoded, in the report beside the program.
TEST_F(Quilmar, VehicleOrderOnTheDemoWritesItsReport)
{
    QProcessEnvironment environment = plainEnvironment();
    environment.insert("KIT_MENU_AFTER_START", "get_FA1_Click");
    ASSERT_TRUE(start(environment));

    const fs::path report = target / "c" / "QUILMAR" / "fg_output.txt";
    waitFor([&] { return fs::exists(report); });
    EXPECT_EQ(kit::test::readFile(report),
              "STANDARD_FA STRING: K40#0305&TU24#$205$248$5AC*A96PA\r\nLack: A96\r\nBR: K40\r\nC_Typ: TU24\r\n"
              "C_Date: 0305\r\nPolster: PA\r\nVersion: 3\r\n205\r\n248\r\n5AC\r\n\r\n");
    // The report is shown in the editor, the demo's notepad.exe stand-in.
    const fs::path editorLog = target / "c" / "WINDOWS" / "system32" / "notepad.exe.log";
    waitFor([&] { return fs::exists(editorLog); });
    EXPECT_EQ(kit::test::readFile(editorLog), "\"" + report.string() + "\"\n");

    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    ASSERT_TRUE(quilmar.waitForFinished(deadline(quiet::programEnd)));
    EXPECT_EQ(quilmar.exitCode(), 0);
}

// Three workstations on one shared register: each counts the others, and
// the one left counts itself alone once the others have ended.
TEST_F(Quilmar, UsersOnOneRegisterCountEachOther)
{
    fs::remove(users);

    struct Workstation {
        std::string user;
        fs::path log;
        QProcess process;
    };
    Workstation stations[3];
    const char* const names[] = {"ANNA", "BERT", "CARL"};
    for (int index = 0; index < 3; ++index) {
        Workstation& station = stations[index];
        station.user = names[index];
        const fs::path home = temp / station.user;
        fs::create_directories(home / "config" / "corvane-kit");
        const fs::path machineConfig = home / "machine.ini";
        fs::copy_file(target / "machine.ini", machineConfig);
        ASSERT_TRUE(kit::ini::write(machineConfig, "System", "UserName", station.user));
        kit::test::writeFile(home / "config" / "corvane-kit" / "Quilmar.ini",
                             "[Options]\nShow Tips at Startup=0\nonline_update=False\nUSER_SCAN=True\nVER_CHECK=True\n");
        station.log = home / "panel3.log";

        QProcessEnvironment environment = environmentFor(target, machineConfig, home / "config");
        environment.insert("KIT_USER_COUNT_MS", "300");
        environment.insert("KIT_STATUS_LOG", QString::fromStdString(station.log.string()));
        station.process.setProcessEnvironment(environment);
        station.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        station.process.start(binDir + "/QuilmarTestHooks", {});
        ASSERT_TRUE(station.process.waitForStarted(deadline(quiet::programStart)));
    }

    // The last text that panel 3 showed.
    const auto shown = [](const Workstation& station) {
        const QStringList lines = QString::fromStdString(kit::test::readFile(station.log)).split(u'\n', Qt::SkipEmptyParts);
        return lines.isEmpty() ? std::string() : lines.last().toStdString();
    };
    const auto showing = [&](const Workstation& station, const std::string& text) {
        waitFor([&] { return shown(station) == text; });
        return shown(station);
    };
    for (const Workstation& station : stations)
        EXPECT_EQ(showing(station, "3 User"), "3 User") << station.user;
    std::vector<std::string> registered = kit::ini::sectionNames(users);
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, (std::vector<std::string> {"ANNA", "BERT", "CARL"}));

    for (Workstation* station : {&stations[0], &stations[1]})
        ::kill(static_cast<pid_t>(station->process.processId()), SIGTERM);
    for (Workstation* station : {&stations[0], &stations[1]})
        ASSERT_TRUE(station->process.waitForFinished(deadline(quiet::programEnd))) << station->user;
    EXPECT_EQ(kit::ini::sectionNames(users), std::vector<std::string> {"CARL"});
    EXPECT_EQ(showing(stations[2], "1 User"), "1 User");

    ::kill(static_cast<pid_t>(stations[2].process.processId()), SIGTERM);
    ASSERT_TRUE(stations[2].process.waitForFinished(deadline(quiet::programEnd)));
    EXPECT_TRUE(kit::ini::sectionNames(users).empty());
}

}
