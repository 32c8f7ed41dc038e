#pragma once

#include "tests/platform/support/TempFolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The demo installation laid out by the real script, and the environment that
// runs the built programs on it.
namespace kit::test::demo {

inline const QString sourceDir = qEnvironmentVariable("KIT_SOURCE_DIR");
inline const QString binDir = qEnvironmentVariable("KIT_BIN_DIR");

// Its machine configuration names no desktop editor, so the editor stand-in
// only records and never starts one.
inline void layOut(const std::filesystem::path& target)
{
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KIT_DEMO_TEXT_EDITOR", "");
    install.setProcessEnvironment(environment);
    install.start(sourceDir + "/scripts/demo-install.sh", {QString::fromStdString(target.string()), binDir});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
}

// Quilmar on the demo installation, offscreen, with its own machine
// configuration and settings folder.
inline QProcessEnvironment environmentFor(const std::filesystem::path& target, const std::filesystem::path& machineConfig,
                                          const std::filesystem::path& configHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KIT_MACHINE_CONFIG", QString::fromStdString(machineConfig.string()));
    environment.insert("KIT_PROGRAM_DIR", QString::fromStdString((target / "c" / "QUILMAR").string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    return environment;
}

// The demo's own settings for a run, without the tips and the update
// reminder, whose windows would wait for a user.
inline void seedDemoSettings(const std::filesystem::path& target, const std::filesystem::path& configHome)
{
    std::filesystem::create_directories(configHome / "corvane-kit");
    writeFile(configHome / "corvane-kit" / "Quilmar.ini",
              readFile(target / "config" / "corvane-kit" / "Quilmar.ini") + "Show Tips at Startup=0\nonline_update=False\n");
}

// The lines of a file (none when it is missing).
inline std::vector<std::string> linesOf(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Waits until done or the time is up; whether it is done.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds)
        QThread::msleep(20);
    return done();
}

}
