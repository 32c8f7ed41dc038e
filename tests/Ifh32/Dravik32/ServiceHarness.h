#pragma once

#include "abi/ServiceApi.h"
#include "outside/ifhsim/SimControl.h"
#include "platform/library/LibraryName.h"
#include "platform/library/SharedLibrary.h"
#include "tests/Ifh32/Dravik32/TelegramWire.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/Deadline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <sstream>
#include <string>
#include <vector>

// The real libDravik32.so, started in a working folder of its own with a
// corvane.ini, driven through the callbacks its descriptor hands out; the
// simulated interface handler it loads, read through its test entries.
namespace ifh::test {

// Result codes the service answers with.
inline constexpr std::uint16_t kInUse = 39;
inline constexpr std::uint16_t kGeneralFailure = 10;

inline std::filesystem::path binFolder()
{
    const char* bin = std::getenv("KIT_BIN_DIR");
    return std::filesystem::absolute(bin ? bin : ".");
}

inline std::filesystem::path binLibrary(const std::string& windowsName)
{
    return binFolder() / *kit::nativeLibraryFileName(windowsName);
}

// Loads the simulated handler before the service does, with its records
// cleared: a library may stay in the process after its last unload.
inline void loadSimulator(kit::SharedLibrary& simulator, SimEventsFn& events, SimCountFn& count,
                          const std::string& interfaceName = "SIM")
{
    events = nullptr;
    count = nullptr;
    if (!simulator.load(binLibrary("X" + interfaceName + "32.dll")))
        return;
    events = reinterpret_cast<SimEventsFn>(simulator.symbol("simEvents"));
    count = reinterpret_cast<SimCountFn>(simulator.symbol("simCount"));
    reinterpret_cast<SimResetFn>(simulator.symbol("simReset"))();
}

// Waits until the loaded simulated handler has seen the event, a call as it
// enters; false when it does not come within a generous time.
inline bool awaitSimEvent(const kit::SharedLibrary& simulator, const char* event)
{
    const auto await = reinterpret_cast<SimAwaitFn>(simulator.symbol("simAwait"));
    return await && await(event, 1, static_cast<unsigned>(kit::test::deadline(std::chrono::milliseconds(10000)))) == 1;
}

// Lets the calls of the loaded simulated handler that wait at its gate return.
inline void openSimGate(const kit::SharedLibrary& simulator)
{
    if (const auto open = reinterpret_cast<SimOpenGateFn>(simulator.symbol("simOpenGate")))
        open();
}

// Keeps the process in a folder until it goes.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// One client connection as the host keeps it: the session record and what
// the last callback answered. Reply bytes are copied at once.
struct Session {
    explicit Session(const ServiceDescriptor& service)
        : service(service)
    {
    }

    // True when the service accepted the client.
    bool open(std::int32_t clientId, const std::string& clientName)
    {
        int refused = -1;
        take(service.sessionOpen(&record, ++sessionValues, clientId, clientName.c_str(), &length, &refused));
        return refused == 0;
    }
    Reply send(const Bytes& request)
    {
        int isPending = -1;
        take(service.messageReceived(&record, request.data(), static_cast<std::uint16_t>(request.size()), &length,
                                     &isPending));
        pending = isPending == 1;
        return decode(bytes);
    }
    Reply send(Request& request) { return send(request.bytes()); }
    Reply send(Request&& request) { return send(request.bytes()); }
    Reply poll()
    {
        int isPending = -1;
        take(service.pendingPoll(&record, &length, &isPending));
        pending = isPending == 1;
        return decode(bytes);
    }
    // Polls while the answer is pending, at most the given number of times.
    Reply pollUntilAnswered(int limit = 20)
    {
        Reply reply;
        for (int i = 0; i < limit && pending; ++i)
            reply = poll();
        return reply;
    }
    void close() { service.sessionClose(&record); }

    void take(const std::uint8_t* reply)
    {
        raw = reply;
        bytes = reply ? Bytes(reply, reply + length) : Bytes();
    }

    const ServiceDescriptor& service;
    SessionRecord record{};
    std::uint16_t length = 0;
    const std::uint8_t* raw = nullptr;
    Bytes bytes;
    bool pending = false;
    static inline std::int32_t sessionValues = 0;
};

class ServiceHarness : public ::testing::Test {
protected:
    // Starts the service with these lines under [Configuration].
    bool startService(const std::string& configuration = "Interface=SIM\r\n", const std::string& more = {},
                      std::uint16_t hostVersion = kServiceHostVersion)
    {
        kit::test::writeFile(folder_ / "corvane.ini", "[Configuration]\r\n" + configuration + more);
        working_.reset();
        working_ = std::make_unique<WorkingFolder>(folder_.path());
        loadSimulator(simulator_, simEvents_, simCount_);
        EXPECT_TRUE(library_.load(binLibrary("Dravik32.dll"))) << library_.error();
        const auto entry = reinterpret_cast<ServiceEntryFn>(library_.symbol(kServiceEntryName));
        if (!entry || entry(hostVersion, &service) != 1)
            return false;
        started_ = true;
        return true;
    }

    Session& session()
    {
        return sessions_.emplace_back(service);
    }

    // Events of the simulated handler, one per entry.
    std::vector<std::string> events() const
    {
        std::vector<std::string> lines;
        std::istringstream in(simEvents_ ? simEvents_() : "");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    unsigned count(const char* event) const { return simCount_ ? simCount_(event) : 0; }
    bool awaitEvent(const char* event) const { return awaitSimEvent(simulator_, event); }

    void stopService()
    {
        for (Session& each : sessions_)
            each.close();
        sessions_.clear();
        if (started_)
            service.serviceExit();
        started_ = false;
    }

    void TearDown() override
    {
        stopService();
        library_.unload();
        simulator_.unload();
        working_.reset();
    }

    ServiceDescriptor service{};

private:
    kit::test::TempFolder folder_;
    std::unique_ptr<WorkingFolder> working_;
    kit::SharedLibrary library_;
    kit::SharedLibrary simulator_;
    SimEventsFn simEvents_ = nullptr;
    SimCountFn simCount_ = nullptr;
    std::list<Session> sessions_;
    bool started_ = false;
};

}
