#pragma once

#include "platform/event/Event.h"
#include "platform/event/NamedEvent.h"

#include <atomic>
#include <memory>
#include <thread>

namespace quorlin {

// The connection thread and its two events: the named new-connect event that
// the remote PC's connection manager sets, which raises the reconnect flag,
// and the internal terminate event that ends the thread.
class ConnectionWatch {
public:
    static constexpr const char* kNewConnectEvent = "QEL_vmlib_new_connect";

    explicit ConnectionWatch(std::atomic<int>& reconnectFlag);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // Creates both events and starts the thread; false when any of them fails
    // (what failed is released again).
    bool start();
    // Ends and joins the thread and releases both events.
    void stop();

    bool isRunning() const { return thread_.joinable(); }

private:
    void run();

    std::atomic<int>& reconnectFlag_;
    std::unique_ptr<kit::NamedEvent> newConnect_;
    std::unique_ptr<kit::Event> terminate_;
    std::thread thread_;
};

}
