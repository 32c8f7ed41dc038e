#include "platform/identity/Identity.h"
#include "platform/ini/IniFile.h"
#include "tests/platform/support/TempFolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace {

namespace fs = std::filesystem;

const QString sourceDir = qEnvironmentVariable("KIT_SOURCE_DIR");
const QString binDir = qEnvironmentVariable("KIT_BIN_DIR");

void layOut(const fs::path& target)
{
    QProcess install;
    install.start(sourceDir + "/scripts/demo-install.sh", {QString::fromStdString(target.string()), binDir});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
}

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

TEST(DemoInstallation, LayingItOutTwiceGivesTheSameTreeAndKeepsTheUsersFiles)
{
    kit::test::TempFolder temp;
    const fs::path target = temp / "demo";
    layOut(target);
    const auto first = tree(target);
    EXPECT_TRUE(first.count("c/CORVANE/BIN/libKelvo32.so"));
    EXPECT_TRUE(first.count("c/CORVANE/SIM/UTILITY.sim"));
    EXPECT_TRUE(first.count("c/SPARLINT/BIN/SPARLINT.EXE"));
    EXPECT_EQ(first.at("c/QUILMAR/quilmar.dat").find("Baureihen=E60,E90,K40,R50,\r\n") == std::string::npos, false)
        << "installed with CR LF";

    layOut(target);
    EXPECT_EQ(tree(target), first);

    const fs::path table = target / "c" / "QUILMAR" / "quilmar.ini";
    kit::test::writeFile(table, "[APP]\r\nCORVANE.INI=C:\\ELSEWHERE\\BIN\r\n");
    fs::remove(target / "c" / "DATA" / "WfxUser.dat");
    layOut(target);
    EXPECT_EQ(kit::test::readFile(table), "[APP]\r\nCORVANE.INI=C:\\ELSEWHERE\\BIN\r\n");
    EXPECT_TRUE(fs::exists(target / "c" / "DATA" / "WfxUser.dat")) << "a missing file is laid out again";
}

TEST(Quilmar, StartsOnTheDemoAndEndsOnSigtermWithoutItsRegisterSection)
{
    kit::test::TempFolder temp;
    const fs::path target = temp / "demo";
    layOut(target);
    const fs::path machineConfig = target / "machine.ini";
    const fs::path runtimeIni = target / "c" / "CORVANE" / "BIN" / "corvane.ini";
    const fs::path users = target / "c" / "DATA" / "WfxUser.dat";

    // The user Quilmar will run as, registered like any running Quilmar.
    qputenv("KIT_MACHINE_CONFIG", QByteArray::fromStdString(machineConfig.string()));
    const std::string userName = kit::machineIdentity().userName.toStdString();
    ASSERT_FALSE(userName.empty());
    ASSERT_TRUE(kit::ini::write(users, userName, "Rechner_Name", "E2E"));

    fs::create_directories(temp / "config" / "corvane-kit");
    kit::test::writeFile(temp / "config" / "corvane-kit" / "Quilmar.ini",
                         "[Options]\nShow Tips at Startup=0\nonline_update=False\n");

    QProcess quilmar;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KIT_MACHINE_CONFIG", QString::fromStdString(machineConfig.string()));
    environment.insert("KIT_PROGRAM_DIR", QString::fromStdString((target / "c" / "QUILMAR").string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((temp / "config").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    quilmar.setProcessEnvironment(environment);
    quilmar.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quilmar.start(binDir + "/Quilmar", {});
    ASSERT_TRUE(quilmar.waitForStarted(10000));

    QElapsedTimer startUp;
    startUp.start();
    while (!kit::ini::read(runtimeIni, "Configuration", "TracePath") && startUp.elapsed() < 20000)
        QThread::msleep(50);
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "EcuPath"), "C:\\CORVANE\\ECU");
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "SimulationPath"), "C:\\CORVANE\\SIM");
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "TracePath"), "C:\\CORVANE\\TRACE");
    ASSERT_EQ(quilmar.state(), QProcess::Running);

    QElapsedTimer shutdown;
    shutdown.start();
    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    ASSERT_TRUE(quilmar.waitForFinished(15000));
    EXPECT_LT(shutdown.elapsed(), 8000);
    EXPECT_EQ(quilmar.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quilmar.exitCode(), 0);

    const std::vector<std::string> sections = kit::ini::sectionNames(users);
    EXPECT_EQ(sections, std::vector<std::string> {"MEIER"});
}

}
