#pragma once

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

namespace kit::test {

// Lays out the demo installation with the real script and the built
// programs, as the tests use it: its machine configuration names no desktop
// editor, so the notepad stand-in only records and never starts one.
inline void layOutDemo(const std::filesystem::path& target)
{
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KIT_DEMO_TEXT_EDITOR", "");
    install.setProcessEnvironment(environment);
    install.start(qEnvironmentVariable("KIT_SOURCE_DIR") + "/scripts/demo-install.sh",
                  {QString::fromStdString(target.string()), qEnvironmentVariable("KIT_BIN_DIR")});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
}

}
