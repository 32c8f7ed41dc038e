// A stand-in for the flash tool. It records how it was started, as the other
// stand-ins do (every argument quoted, one line per start, in the log named
// by standin.ini beside it, else its file name & ".log").
//
// Started with "-RUN" it plays an unattended batch run: "-BATCH=" names the
// control file without its extension, in Windows form, mapped through the
// machine's drive map; the file ".ctl" is found without regard to case. The
// run takes its scenario from the control file,
//
//   [STANDIN]
//   Scenario=success        ; or fatal, noprotocol, crash
//   ProtocolDelayMs=300     ; before the protocol is written
//   DeleteGapMs=300         ; between the protocol and deleting the control file
//
//   Result=...              ; the protocol's ERG text instead of the default
//
// (defaults: success, and the delays of standin.ini's section of the program,
// else 300 ms each). A control file without that section, as the multi-flash
// scheduler writes them, takes it from the flash-procedure file that its
// [MULTIFLASH] MF_PABD names. success and fatal write the protocol, name &
// ".prt", as an INI file with [MULTIFLASH] ERG = "OKAY" or "FATAL: FLASH
// ABGEBROCHEN";
// noprotocol writes none; each then deletes the control file and ends. crash
// ends abnormally before anything is written and leaves the control file. A
// run without "-BATCH=" has no control file and ends at once.
//
// With HandOff=1 in standin.ini's section of the program, the started
// process hands the run to a process of its own and returns at once, as a
// launcher does: the child leaves the session, is orphaned by a second fork
// and only then reads the control file and plays the run.
//
// With HelperMs=<n> there, the run first leaves a helper behind, as a tool
// that starts a licence service or a shared server does: a process of its
// own session, orphaned, that lives n milliseconds and holds no file; its
// process id is appended to "helpers.pid" beside the program.
//
// Without "-RUN" it shows a window under its title until it is asked to close
// (KIT_STANDIN_LIFETIME_MS, when set, ends it after that many milliseconds).
#include "outside/argline/ArgumentLine.h"
#include "outside/standin-window/StandinWindow.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/PathMapper.h"
#include "platform/text/Windows1252.h"

#include <QApplication>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int milliseconds(const std::optional<std::string>& text, int fallback)
{
    if (!text || text->empty())
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    return *end == '\0' && value >= 0 ? static_cast<int>(value) : fallback;
}

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void leaveHelper(const fs::path& folder, int lifetime)
{
    const pid_t child = ::fork();
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
        return;
    }
    if (child < 0)
        return;
    ::setsid();
    if (::fork() != 0)
        ::_exit(0);
    std::ofstream(folder / "helpers.pid", std::ios::app) << ::getpid() << '\n';
    pause(lifetime);
    ::_exit(0);
}

int batchRun(int argc, char** argv, const fs::path& config, const std::string& name)
{
    std::string batch;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("-BATCH=", 0) == 0)
            batch = argument.substr(7);
    }
    if (batch.empty())
        return 0;
    if (kit::ini::read(config, name, "HandOff") == "1") {
        const pid_t child = ::fork();
        if (child < 0)
            return 4;
        if (child > 0) {
            int status = 0;
            ::waitpid(child, &status, 0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
        }
        ::setsid();
        const pid_t runner = ::fork();
        if (runner != 0)
            ::_exit(runner < 0 ? 4 : 0);
    }
    if (const int helper = milliseconds(kit::ini::read(config, name, "HelperMs"), 0); helper > 0)
        leaveHelper(config.parent_path(), helper);
    const kit::PathMapper paths = kit::PathMapper::fromMachineConfig();
    const fs::path control = paths.toNative(batch + ".ctl");
    const fs::path protocol = paths.toNative(batch + ".prt");
    if (!fs::exists(control))
        return 3;

    fs::path scenarioFile = control;
    const auto procedure = kit::ini::read(control, "MULTIFLASH", "MF_PABD");
    if (kit::ini::keyNames(control, "STANDIN").empty() && procedure && !procedure->empty())
        scenarioFile = paths.toNative(*procedure);
    const std::string scenario = kit::ini::read(scenarioFile, "STANDIN", "Scenario").value_or("success");
    const int protocolDelay = milliseconds(kit::ini::read(scenarioFile, "STANDIN", "ProtocolDelayMs"),
                                           milliseconds(kit::ini::read(config, name, "ProtocolDelayMs"), 300));
    const int deleteGap = milliseconds(kit::ini::read(scenarioFile, "STANDIN", "DeleteGapMs"),
                                       milliseconds(kit::ini::read(config, name, "DeleteGapMs"), 300));
    const std::string result = kit::ini::read(scenarioFile, "STANDIN", "Result")
                                   .value_or(scenario == "fatal" ? "FATAL: FLASH ABGEBROCHEN" : "OKAY");
    pause(protocolDelay);
    if (scenario == "crash")
        std::abort();
    if (scenario != "noprotocol") {
        std::error_code ignored;
        fs::remove(protocol, ignored);
        kit::ini::write(protocol, "MULTIFLASH", "ERG", result);
    }
    pause(deleteGap);
    fs::remove(control);
    return scenario == "fatal" ? 1 : 0;
}

}

int main(int argc, char** argv)
{
    // Taken before QApplication, which removes the arguments it knows itself.
    const std::string arguments = kit::argumentLine(argc, argv);
    const QString started = QString::fromLocal8Bit(argv[0]);
    const std::string name = QFileInfo(started).fileName().toStdString();
    // The name it was started under counts, so a copy plays its own part.
    const fs::path folder = started.contains('/') ? fs::path(QFileInfo(started).absolutePath().toStdString())
                                                  : fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path config = folder / "standin.ini";
    const fs::path log = folder / kit::ini::read(config, name, "Log").value_or(name + ".log");
    std::ofstream(log, std::ios::app | std::ios::binary) << arguments << '\n';

    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "-RUN")
            return batchRun(argc, argv, config, name);
    }

    QApplication app(argc, argv);
    const QString title = QString::fromStdString(
        kit::text::windows1252ToUtf8(kit::ini::read(config, name, "Title").value_or(name)));
    return kit::standin::runWindow(app, title);
}
