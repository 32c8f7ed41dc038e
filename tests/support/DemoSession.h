#pragma once

#include "platform/identity/Identity.h"
#include "platform/ini/IniFile.h"
#include "tests/support/DemoRun.h"
#include "tests/support/ScopedEnv.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace kit::test::demo {

// Quilmar on the test's own copy of the demo: the copy with its folders, the
// machine configuration also named for the test's own process (so that
// kit::machineIdentity() names the user Quilmar runs as), the settings the
// test seeds, and the running program with its test hooks, which take the
// steps the test writes and log every box they show. A program still running
// at the end is killed.
class DemoSession {
public:
    DemoSession()
    {
        copyDemo(target);
        userName = kit::machineIdentity().userName.toStdString();
    }

    ~DemoSession()
    {
        if (quilmar.state() != QProcess::NotRunning) {
            quilmar.kill();
            quilmar.waitForFinished(deadline(quiet::programEnd));
        }
    }

    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    // The user's settings file: the demo's own settings and these lines
    // after them (by default, no tips and no update reminder, whose windows
    // would wait for a user).
    void seedDemoSettings(const std::string& added = "Show Tips at Startup=0\nonline_update=False\n") const
    {
        seedSettings(readFile(target / "config" / "corvane-kit" / "Quilmar.ini") + added);
    }

    // The user's settings file with this text alone.
    void seedSettings(const std::string& text) const
    {
        std::filesystem::create_directories(configHome / "corvane-kit");
        writeFile(configHome / "corvane-kit" / "Quilmar.ini", text);
    }

    // Quilmar's environment on the copy, without the steps file and box log.
    QProcessEnvironment plainEnvironment() const { return environmentFor(target, machineConfig, configHome); }

    // The same with the steps file and the box log.
    QProcessEnvironment environment() const
    {
        return hooksEnvironmentFor(target, machineConfig, configHome, steps, boxes);
    }

    // Starts the program (by default the test build of Quilmar) in the
    // environment; whether it started.
    ::testing::AssertionResult start(const QProcessEnvironment& environment, const QString& program = "QuilmarTestHooks")
    {
        quilmar.setProcessEnvironment(environment);
        quilmar.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        quilmar.start(binDir + "/" + program, {});
        if (quilmar.waitForStarted(deadline(quiet::programStart)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << program.toStdString() << " did not start";
    }

    ::testing::AssertionResult start() { return start(environment()); }

    // Once the version check has registered the user's version of the tool
    // in the shared user register: the start-up is through and the tool
    // buttons are enabled.
    ::testing::AssertionResult versionChecked(const char* versionKey = "SPARLIN_Ver")
    {
        if (waitFor([&] { return kit::ini::read(users, userName, versionKey).has_value(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no " << versionKey << " registered; boxes:\n" << readFile(boxes);
    }

    // Sends the signal to the running program.
    void signal(int number) const { ::kill(static_cast<pid_t>(quilmar.processId()), number); }

    pid_t pid() const { return static_cast<pid_t>(quilmar.processId()); }

    kit::test::TempFolder temp;
    const std::filesystem::path target = temp / "demo";
    const std::filesystem::path machineConfig = target / "machine.ini";
    const std::filesystem::path drive = target / "c";
    const std::filesystem::path configHome = temp / "config";
    const std::filesystem::path steps = temp / "steps.txt";
    const std::filesystem::path boxes = temp / "boxes.log";
    const std::filesystem::path users = drive / "DATA" / "WfxUser.dat";
    const kit::test::ScopedEnv machineVariable {"KIT_MACHINE_CONFIG", machineConfig.string()};
    std::string userName;
    QProcess quilmar;
};

// The session as a test's fixture.
class DemoSessionTest : public ::testing::Test, public DemoSession {};

}
