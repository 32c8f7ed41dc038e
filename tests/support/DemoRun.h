#pragma once

#include "tests/platform/support/TempFolder.h"
#include "tests/support/Deadline.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The demo installation: the one the demo_layout test laid out for the test
// run, copied for each test, and the environment that runs the built
// programs on it.
namespace kit::test::demo {

using kit::test::deadline;
namespace quiet = kit::test::quiet;

inline const QString sourceDir = qEnvironmentVariable("KIT_SOURCE_DIR");
inline const QString binDir = qEnvironmentVariable("KIT_BIN_DIR");

// Lays the demo out in the target with the real script. Its machine
// configuration names no desktop editor, so the editor stand-in only records
// and never starts one.
inline void layOut(const std::filesystem::path& target)
{
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KIT_DEMO_TEXT_EDITOR", "");
    install.setProcessEnvironment(environment);
    install.start(sourceDir + "/scripts/demo-install.sh", {QString::fromStdString(target.string()), binDir});
    ASSERT_TRUE(install.waitForFinished(deadline(quiet::reaction)));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
}

// A copy of the test run's demo (KIT_TEST_DEMO) in the target, as the script
// would lay it out there: programs and libraries are hard links (the script
// replaces a file by renaming a new one into place, so the demo's own never
// changes), every other file is copied with the demo's folder renamed in it.
// A test that changes a program writes a new file in its place, never into it.
inline void copyDemo(const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    const std::string demo = qEnvironmentVariable("KIT_TEST_DEMO").toStdString();
    ASSERT_TRUE(!demo.empty() && fs::exists(fs::path(demo) / "machine.ini"))
        << "no demo in KIT_TEST_DEMO: run the test through ctest, whose demo_layout test lays it out";
    const std::string copy = fs::absolute(target).lexically_normal().string();
    for (auto entry = fs::recursive_directory_iterator(demo); entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path to = target / fs::relative(entry->path(), demo);
        if (entry->is_directory()) {
            fs::create_directories(to);
        } else if ((entry->status().permissions() & fs::perms::owner_exec) != fs::perms::none) {
            std::error_code linked;
            fs::create_hard_link(entry->path(), to, linked);
            if (linked)
                fs::copy_file(entry->path(), to);
        } else {
            std::string bytes = readFile(entry->path());
            for (auto at = bytes.find(demo); at != std::string::npos; at = bytes.find(demo, at + copy.size()))
                bytes.replace(at, demo.size(), copy);
            writeFile(to, bytes);
        }
    }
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

// Quilmar with its test hooks: it takes the steps a test writes into the
// file and logs every box it shows.
inline QProcessEnvironment hooksEnvironmentFor(const std::filesystem::path& target,
                                               const std::filesystem::path& machineConfig,
                                               const std::filesystem::path& configHome,
                                               const std::filesystem::path& steps, const std::filesystem::path& boxes)
{
    QProcessEnvironment environment = environmentFor(target, machineConfig, configHome);
    environment.insert("KIT_STEPS_FILE", QString::fromStdString(steps.string()));
    environment.insert("KIT_MODAL_LOG", QString::fromStdString(boxes.string()));
    return environment;
}

// Ends Quilmar as a session's end does: it must run its shutdown and exit
// with code 0.
inline ::testing::AssertionResult endsOnSigterm(QProcess& quilmar)
{
    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    if (!quilmar.waitForFinished(deadline(quiet::programEnd)))
        return ::testing::AssertionFailure() << "Quilmar did not end";
    if (quilmar.exitStatus() != QProcess::NormalExit || quilmar.exitCode() != 0)
        return ::testing::AssertionFailure() << "Quilmar ended with code " << quilmar.exitCode();
    return ::testing::AssertionSuccess();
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

// The waits for files other processes write.
using kit::test::waitFor;

}
