#pragma once

#include "outside/netframe/Frame.h"
#include "outside/netframe/Hello.h"
#include "tests/Ifh32/Dravik32/TelegramWire.h"
#include "tests/Ifh32/Quorlin32/TestFolders.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace remote::test {

// A connection to the host as the network library makes one: its hello
// first, then one telegram per frame. Without a hello, and with raw bytes, it
// shows what the host does with traffic that breaks the rules.
class FramedClient {
public:
    static constexpr int kWaitMs = 5000;

    FramedClient(int port, const std::optional<netframe::Hello>& hello)
        : socket_(quorlin::test::connectToLoopback(port))
    {
        if (hello && socket_ >= 0)
            send(netframe::encodeHello(*hello));
    }
    ~FramedClient()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    FramedClient(const FramedClient&) = delete;
    FramedClient& operator=(const FramedClient&) = delete;

    bool connected() const { return socket_ >= 0; }
    int socket() const { return socket_; }

    void send(const ifh::test::Bytes& frame)
    {
        EXPECT_EQ(netframe::sendFrame(socket_, frame.data(), frame.size()), netframe::FrameStatus::Ok);
    }
    void sendRaw(const ifh::test::Bytes& bytes)
    {
        EXPECT_EQ(::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    netframe::FrameStatus receive(int timeoutMs = kWaitMs) { return reader_.receive(socket_, timeoutMs); }
    ifh::test::Reply reply()
    {
        EXPECT_EQ(receive(), netframe::FrameStatus::Ok);
        return ifh::test::decode(reader_.frame());
    }
    ifh::test::Reply exchange(ifh::test::Request& request)
    {
        send(request.bytes());
        return reply();
    }
    ifh::test::Reply exchange(ifh::test::Request&& request) { return exchange(request); }

    // True when the host closes the connection within the time; frames it
    // sends before are skipped.
    bool closedByHost()
    {
        netframe::FrameStatus status = netframe::FrameStatus::Ok;
        while (status == netframe::FrameStatus::Ok)
            status = receive();
        return status == netframe::FrameStatus::Closed;
    }

private:
    int socket_ = -1;
    netframe::FrameReader reader_;
};

}
