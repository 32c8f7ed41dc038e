#pragma once

#include "tests/platform/support/TempFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>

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

}
