#pragma once

#include "core/api/JobInterface.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/ini/IniFile.h"
#include "platform/jobapi/KelvoLibrary.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/core/support/StandingFrame.h"
#include "tests/support/ScopedEnv.h"
#include "tools/jobs/JobReport.h"
#include "tools/jobs/JobServices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quilmar::test {

// The job library as the commands call it, recording the opening and closing
// of sessions and every job with its argument and filter. Every session
// opened must be closed again.
class RecordingJobLibrary : public kit::JobLibrary {
public:
    explicit RecordingJobLibrary(kit::JobLibrary& library) : library_(library) {}

    ~RecordingJobLibrary() override
    {
        EXPECT_EQ(opened, closed) << "ApiInit and ApiEnd do not balance";
        EXPECT_TRUE(open_.empty()) << "a session was left open";
    }

    std::int16_t init(std::uint32_t& handle) override
    {
        const std::int16_t result = library_.init(handle);
        ++opened;
        open_.insert(handle);
        calls.push_back("init");
        return result;
    }

    void job(std::uint32_t handle, const std::string& description, const std::string& job,
             const std::string& parameter, const std::string& filter) override
    {
        EXPECT_TRUE(open_.count(handle)) << "job " << job << " on a closed job interface";
        calls.push_back(description + " " + job + " [" + parameter + "] [" + filter + "]");
        library_.job(handle, description, job, parameter, filter);
    }

    std::int16_t resultText(std::uint32_t handle, std::string& text, const std::string& name, std::int32_t set,
                            const std::string& format) override
    {
        EXPECT_TRUE(open_.count(handle)) << "result " << name << " read on a closed job interface";
        return library_.resultText(handle, text, name, set, format);
    }

    std::string errorText(std::uint32_t handle) override { return library_.errorText(handle); }

    void end(std::uint32_t handle) override
    {
        EXPECT_EQ(open_.erase(handle), 1u) << "closed a session that is not open";
        ++closed;
        calls.push_back("end");
        library_.end(handle);
    }

    std::vector<std::string> calls;
    int opened = 0;
    int closed = 0;

private:
    kit::JobLibrary& library_;
    std::set<std::uint32_t> open_;
};

// A vehicle as the simulated runtime answers it: the runtime's folder on the
// temporary drive C: with its own copy of the simulated job interface and the
// simulation files the test writes, the real job interface and report files
// over it, and the closing of the suite's programs and the apply step
// recorded in the log.
class JobScenario : public MainWindowSetup {
public:
    JobScenario()
    {
        std::filesystem::copy_file(std::filesystem::path(std::getenv("KIT_BIN_DIR")) / "libKelvo32.so",
                                   native("C:\\CORVANE\\BIN\\libKelvo32.so"));
        std::filesystem::create_directories(native("C:\\CORVANE\\SIM"));
        clock.onEvents = [this] {
            log.push_back("events");
            if (unloadWhileWaiting)
                frame.unloaded = true;
        };
    }

    // The control-unit description's simulation file; lines end CR LF.
    void simulate(const std::string& description, const std::string& text)
    {
        write("C:\\CORVANE\\SIM\\" + description + ".sim", text);
    }

    void setState(const std::string& name, const std::string& value)
    {
        ASSERT_TRUE(kit::ini::write(native("C:\\CORVANE\\SIM\\STATE.INI"), "State", name, value));
    }

    void setInterface(const std::string& interfaceName)
    {
        ASSERT_TRUE(kit::ini::write(native("C:\\CORVANE\\BIN\\corvane.ini"), "Configuration", "Interface", interfaceName));
    }

    JobServices services()
    {
        return {runtime, prompter, clock, state, frame, [this] { log.push_back("CloseToolWindows"); },
                [this] { log.push_back("FixComPort"); }};
    }

    // The jobs run, without the sessions.
    std::vector<std::string> jobCalls() const
    {
        std::vector<std::string> jobs;
        for (const std::string& call : library.calls) {
            if (call != "init" && call != "end")
                jobs.push_back(call);
        }
        return jobs;
    }

    StandingFrame frame;
    bool unloadWhileWaiting = false;
    kit::test::ScopedEnv machineConfig {"KIT_MACHINE_CONFIG", (temp / "machine.ini").string()};
    kit::KelvoLibrary kelvo {[this] { return native("C:\\CORVANE\\BIN"); }};
    RecordingJobLibrary library {kelvo};
    JobInterface runtime {library, trace, state};
    kit::NativeFileOperations files {paths};
    QStringList shownReports;
    JobReport report {files, QStringLiteral("C:\\QUILMAR"), [this](const QString& file) { shownReports += file; }};
};

}
