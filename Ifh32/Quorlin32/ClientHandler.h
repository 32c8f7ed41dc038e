#pragma once

#include "Ifh32/Quorlin32/ClientConfig.h"
#include "Ifh32/Quorlin32/ClientRequests.h"
#include "Ifh32/Quorlin32/CommTrace.h"
#include "Ifh32/Quorlin32/ConnectionWatch.h"
#include "Ifh32/Quorlin32/NetBinding.h"
#include "Ifh32/Quorlin32/ServiceLink.h"
#include "Ifh32/telegram/IfhCall.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace quorlin {

// Turns a path as the kit's files hold it (Windows form) into a native path.
using PathResolver = std::function<std::filesystem::path(const std::string&)>;

// The client interface handler behind the seven entry points: start-up with
// the configuration, the connection thread, shutdown, and the call entry that
// runs each function with its communication trace. Entry points run on the
// runtime's thread.
class ClientHandler {
public:
    ClientHandler(std::filesystem::path networkLibraryFolder, PathResolver toNative, TraceClock& clock);
    ~ClientHandler();
    ClientHandler(const ClientHandler&) = delete;
    ClientHandler& operator=(const ClientHandler&) = delete;

    // IFH errors, as the entry points return them.
    std::uint16_t startup(const char* iniPath);
    int shutdown();
    std::uint16_t check(std::uint16_t version);
    std::uint16_t call(const ifh::IfhMessage* input, ifh::IfhMessage* output);
    int lock() { return 1; }

    const ClientConfig& config() const { return config_; }
    const ClientObjectDescriptor& descriptor() const { return descriptor_; }
    bool isNetworkStarted() const { return net_.isStarted(); }
    bool isWatching() const { return watch_.isRunning(); }
    bool reconnectRequested() const { return reconnect_.load() != 0; }
    int networkObject() const { return link_.object(); }
    bool resendPending() const { return link_.resendPending(); }
    int pollBudget() const { return requests_.pollBudget(); }

private:
    std::int16_t start(const char* iniPath);
    std::int16_t run(ifh::IfhMessage input, ifh::IfhMessage& output);
    void fillDescriptor();

    PathResolver toNative_;
    NetBinding net_;
    CommTrace trace_;
    ClientConfig config_;
    ClientObjectDescriptor descriptor_{};
    // Raised by the connection thread, taken by the next request.
    std::atomic<int> reconnect_{0};
    ConnectionWatch watch_{reconnect_};
    std::filesystem::path iniFile_;
    ServiceLink link_;
    ClientRequests requests_;
};

}
