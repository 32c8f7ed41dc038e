// Simulated Corvane runtime: the job-interface entry points answered from
// simulation files instead of control units (see README.md).
#include "outside/kelvo/RuntimeTrace.h"
#include "outside/kelvo/Simulation.h"

#include "platform/ini/IniFile.h"
#include "platform/jobapi/KelvoApi.h"
#include "platform/library/SharedLibrary.h"
#include "platform/paths/PathMapper.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// Error text given for a handle with no session.
constexpr const char* kNotOpen = "API-0010: JOB INTERFACE NOT OPEN";

// One per handle from apiKvInit. lastJob holds the answer that the result and error text calls
// read until the next job replaces it.
struct Session {
    std::string interfaceName;
    kelvo::Vehicle vehicle;
    std::string failure; // why the session has no interface; every job answers it
    std::string noResponse; // the interface does not answer: every job fails with this text
    kelvo::JobAnswer lastJob;
    kelvo::RuntimeTrace trace;
};

// Guards sessions and lastHandle; each entry point holds it for all its work, so jobs on any
// handles run one at a time.
std::mutex sessionsMutex;
std::map<std::uint32_t, Session> sessions;
std::uint32_t lastHandle = 0;

// The session as the runtime INI stands now: the runtime's INI is corvane.ini
// in the runtime's own BIN folder, the folder of this library.
Session openSession()
{
    // Runs on every init, so changes to the INI and simulation files take effect with the next
    // session.
    Session session;
    const kit::PathMapper paths = kit::PathMapper::fromMachineConfig();
    // The BIN folder is the folder of the loaded file that contains apiKvInit.
    const std::filesystem::path binFolder = kit::folderOfLoadedFile(reinterpret_cast<const void*>(&apiKvInit));
    const std::filesystem::path runtimeIni = paths.toNative((binFolder / "corvane.ini").string());
    std::error_code error;
    // Without the INI the session still opens, carrying only the failure, and it writes no trace.
    if (binFolder.empty() || !std::filesystem::is_regular_file(runtimeIni, error)) {
        session.failure = "SYS-0013: CONFIGURATION NOT FOUND: corvane.ini";
        return session;
    }
    session.interfaceName = kit::ini::read(runtimeIni, "Configuration", "Interface").value_or("");
    const std::string simulationPath = kit::ini::read(runtimeIni, "Configuration", "SimulationPath").value_or("");
    const std::filesystem::path simulationFolder
        = simulationPath.empty() ? paths.toNative((binFolder.parent_path() / "SIM").string()) : paths.toNative(simulationPath);
    const std::string vehicleName = kit::ini::read(runtimeIni, "Configuration", "SimulationVehicle").value_or("");
    const std::optional<kelvo::Vehicle> vehicle = kelvo::findVehicle(simulationFolder, vehicleName);
    // A missing interface name is reported ahead of a missing vehicle.
    if (session.interfaceName.empty())
        session.failure = "IFH-0006: NO INTERFACE CONFIGURED";
    else if (!vehicle)
        session.failure = "SYS-0014: VEHICLE NOT FOUND: " + vehicleName;
    else
        session.vehicle = *vehicle;
    session.noResponse = kelvo::noResponse(simulationFolder, session.interfaceName);
    session.trace = kelvo::RuntimeTrace::fromRuntimeIni(runtimeIni, paths);
    // Moves the previous traces aside before this session's first line.
    session.trace.rollOver();
    session.trace.api("apiKvInit: " + (session.failure.empty() ? "interface " + session.interfaceName : session.failure));
    session.trace.ifh("ifhOpen: " + session.interfaceName);
    return session;
}

void copyText(const std::string& text, char* buffer, std::int16_t* length, std::size_t size)
{
    // Truncates to size - 1 characters and always terminates. Example: size 4 with "ABCDE" gives
    // "ABC" and a length of 3.
    const std::size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    *length = static_cast<std::int16_t>(count);
}

std::string textOrEmpty(const char* text)
{
    return text ? text : "";
}

}

extern "C" {

int16_t apiKvInit(uint32_t* handle)
{
    // Built before the lock is taken, because opening a session reads files but touches no shared
    // state.
    Session session = openSession();
    const bool failed = !session.failure.empty();
    std::lock_guard lock(sessionsMutex);
    // Skips 0 and every handle still open, so even after the counter wraps, no live handle is
    // handed out twice.
    do
        ++lastHandle;
    while (lastHandle == 0 || sessions.count(lastHandle));
    sessions.emplace(lastHandle, std::move(session));
    if (handle)
        *handle = lastHandle;
    // A failed init still hands out a handle; its jobs all answer the failure, and apiKvEnd must
    // still end it.
    return failed ? 1 : 0;
}

void apiKvJob(uint32_t handle, const char* description, const char* job, const char* parameter,
              const char* /*filter*/)
{
    std::lock_guard lock(sessionsMutex);
    const auto session = sessions.find(handle);
    // For an unknown handle the job is ignored and nothing is traced.
    if (session == sessions.end())
        return;
    Session& open = session->second;
    // A failed session answers every job with its failure text and writes no trace line.
    if (!open.failure.empty()) {
        open.lastJob = kelvo::JobAnswer{};
        open.lastJob.errorText = open.failure;
        return;
    }
    if (open.noResponse.empty()) {
        open.lastJob = kelvo::runJob(open.vehicle, open.interfaceName, textOrEmpty(description), textOrEmpty(job),
                                     textOrEmpty(parameter));
    } else {
        open.lastJob = kelvo::JobAnswer{};
        open.lastJob.errorText = open.noResponse;
    }
    open.trace.api("apiKvJob: " + textOrEmpty(description) + ", " + textOrEmpty(job)
                   + (open.lastJob.errorText.empty() ? std::string() : ": " + open.lastJob.errorText));
    open.trace.ifh("ifhSend: " + open.interfaceName + ", " + textOrEmpty(job));
}

int16_t apiKv4ResultText(uint32_t handle, char* text, int16_t* length, const char* name, int32_t set,
                         const char* /*format*/)
{
    if (!text || !length)
        return 1;
    // Clears the output first, so every failure return leaves empty text and a length of 0.
    copyText("", text, length, KV_RESULT_TEXT_SIZE);
    std::lock_guard lock(sessionsMutex);
    const auto session = sessions.find(handle);
    if (session == sessions.end())
        return 1;
    // A set the job did not answer, or a name missing from that set's section, returns 1 with
    // empty text.
    const auto value = session->second.lastJob.result(textOrEmpty(name), set);
    if (!value)
        return 1;
    copyText(*value, text, length, KV_RESULT_TEXT_SIZE);
    return 0;
}

int16_t apiKv4ErrorText(uint32_t handle, char* text, int16_t* length)
{
    if (!text || !length)
        return 1;
    std::lock_guard lock(sessionsMutex);
    const auto session = sessions.find(handle);
    if (session == sessions.end()) {
        // An unknown handle gets the not-open text and 1; an open one gets the last job's error
        // text, empty after a job that succeeded, and 0.
        copyText(kNotOpen, text, length, KV_ERROR_TEXT_SIZE);
        return 1;
    }
    copyText(session->second.lastJob.errorText, text, length, KV_ERROR_TEXT_SIZE);
    return 0;
}

void apiKvEnd(uint32_t handle)
{
    std::lock_guard lock(sessionsMutex);
    const auto session = sessions.find(handle);
    if (session == sessions.end())
        return;
    session->second.trace.api("apiKvEnd");
    session->second.trace.ifh("ifhClose");
    // Erased after its closing trace lines; the handle can then be handed out again by apiKvInit.
    sessions.erase(session);
}

}
