#pragma once

#include "outside/netframe/Frame.h"

#include <cstdint>
#include <string>

namespace nmp {

// One client connection to a service: TCP, framed telegrams. Results are the
// library's network errors.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects within the time-out and sends this process's hello.
    std::int16_t connect(const char* host, const char* port, int timeoutMs);
    std::int16_t send(const void* bytes, std::size_t length);
    // Length of the one telegram placed in the buffer, or a network error.
    std::int16_t receive(void* buffer, int timeoutMs);
    bool isConnected() const;
    std::string remoteInfo() const;
    void close();

private:
    // Ends a connection whose stream can no longer be trusted and gives the error.
    std::int16_t fail(netframe::FrameStatus status);

    int socket_ = -1;
    netframe::FrameReader reader_;
};

}
