#include "abi/NmpApi.h"
#include "outside/netframe/Frame.h"
#include "outside/netframe/Hello.h"
#include "platform/library/LibraryName.h"
#include "platform/library/SharedLibrary.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TimeFactor.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using netframe::FrameStatus;

// Looks in KIT_BIN_DIR, or in the current directory when that variable is unset.
std::filesystem::path networkLibraryFile()
{
    const char* bin = std::getenv("KIT_BIN_DIR");
    // The result of nativeLibraryFileName is dereferenced without a check, so it must yield a name
    // for this file.
    return std::filesystem::path(bin ? bin : ".") / *kit::nativeLibraryFileName("OSTREL32.DLL");
}

// The library loaded fresh for each test, a listener on 127.0.0.1 and one
// object whose descriptor names the listener's port.
class NetworkLibrary : public ::testing::Test {
protected:
    // Casts the looked-up address to the pointer type of the declaration in NmpApi.h. A missing
    // symbol fails the test, but null is still returned to the caller as it is.
    template <class Entry>
    Entry entry(const char* name)
    {
        auto address = reinterpret_cast<Entry>(library_.symbol(name));
        EXPECT_NE(address, nullptr) << name;
        return address;
    }

    void SetUp() override
    {
        // If loading fails, the ASSERT ends SetUp with every entry pointer still null, so TearDown
        // has to check shutdown before calling it.
        ASSERT_TRUE(library_.load(networkLibraryFile())) << library_.error();
        startup = entry<decltype(&__nmpStartupNetwork)>("__nmpStartupNetwork");
        shutdown = entry<decltype(&__nmpShutdownNetwork)>("__nmpShutdownNetwork");
        errorText = entry<decltype(&__nmpGetErrorText)>("__nmpGetErrorText");
        createObject = entry<decltype(&__nmpCreateObject)>("__nmpCreateObject");
        destroyObject = entry<decltype(&__nmpDestroyObject)>("__nmpDestroyObject");
        connect = entry<decltype(&__nmpConnect)>("__nmpConnect");
        isConnected = entry<decltype(&__nmpIsConnected)>("__nmpIsConnected");
        receive = entry<decltype(&__nmpReceiveMsg)>("__nmpReceiveMsg");
        send = entry<decltype(&__nmpSendMsg)>("__nmpSendMsg");
        remoteInfo = entry<decltype(&__nmpGetRemoteInfo)>("__nmpGetRemoteInfo");

        // The zeroed address has port 0, so bind takes any free port, and getsockname reads it
        // back. Tests that run side by side therefore never share a port.
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listener_, 4), 0);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        // The port comes back in network order; it is written as decimal text, so for example
        // 43117 becomes "43117" in descriptor_.port.
        port_ = ntohs(address.sin_port);
        std::snprintf(descriptor_.port, sizeof descriptor_.port, "%d", port_);
        // The trace tests look for this object name in each trace line.
        std::strcpy(descriptor_.objectName, "XQUORLIN2");
    }

    // Closes the peer (if open) and the listener, then shuts the network down. Its result is
    // ignored, so a test that has already shut down or never started still tears down.
    void TearDown() override
    {
        if (peer_ >= 0)
            close(peer_);
        close(listener_);
        if (shutdown)
            shutdown(0);
    }

    // Starts the network, creates the object and connects it; the listener
    // side takes the connection and its hello.
    void connectObject()
    {
        ASSERT_EQ(startup(512, "TCP"), nmp::kOk);
        ASSERT_EQ(createObject(&handle_, &descriptor_), nmp::kOk);
        ASSERT_NE(handle_, 0);
        // Only the host is passed here; the listener's port reaches the library through the
        // descriptor alone.
        ASSERT_EQ(connect(handle_, "127.0.0.1", 2000), nmp::kOk);
        peer_ = acceptPeer();
        ASSERT_GE(peer_, 0);
    }

    // Waits up to 2 s for the library's connection, accepts it, and reads its first frame. Returns
    // -1 if poll times out or the frame does not arrive whole. On success it stores whatever
    // decodeHello yields in hello_, which is an optional.
    int acceptPeer()
    {
        pollfd waitFor{listener_, POLLIN, 0};
        if (poll(&waitFor, 1, 2000) != 1)
            return -1;
        const int peer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        netframe::FrameReader reader;
        if (reader.receive(peer, 2000) != FrameStatus::Ok)
            return -1;
        hello_ = netframe::decodeHello(reader.frame());
        return peer;
    }

    // Writes raw bytes as the remote side, with no framing, so a test can hand-build length
    // prefixes, split frames or oversized headers.
    void peerWrites(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_EQ(write(peer_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // These pointers are null until SetUp resolves them, and TearDown relies on that.
    decltype(&__nmpStartupNetwork) startup = nullptr;
    decltype(&__nmpShutdownNetwork) shutdown = nullptr;
    decltype(&__nmpGetErrorText) errorText = nullptr;
    decltype(&__nmpCreateObject) createObject = nullptr;
    decltype(&__nmpDestroyObject) destroyObject = nullptr;
    decltype(&__nmpConnect) connect = nullptr;
    decltype(&__nmpIsConnected) isConnected = nullptr;
    decltype(&__nmpReceiveMsg) receive = nullptr;
    decltype(&__nmpSendMsg) send = nullptr;
    decltype(&__nmpGetRemoteInfo) remoteInfo = nullptr;

    kit::SharedLibrary library_;
    int listener_ = -1;
    int port_ = 0;
    // -1 while no peer is open. Tests that close the peer themselves reset this so that TearDown
    // does not close it again.
    int peer_ = -1;
    // createObject writes the object handle here; 0 until an object exists.
    int handle_ = 0;
    NmpObjectDescriptor descriptor_{};
    std::optional<netframe::Hello> hello_;
    // Sized to the largest frame, so a receive of kMaxFrameBytes fits.
    std::uint8_t buffer_[netframe::kMaxFrameBytes] = {};
};

// Before startup, every call returns kNotStarted, shutdown included. An unknown protocol name
// leaves the network unstarted, while lower-case "tcp" starts it, so the name is matched without
// regard to case.
TEST_F(NetworkLibrary, OffersTcpOnlyAndNothingBeforeStartup)
{
    EXPECT_EQ(createObject(&handle_, &descriptor_), nmp::kNotStarted);
    EXPECT_EQ(send(1, "x", 1), nmp::kNotStarted);
    EXPECT_EQ(receive(1, buffer_, 0), nmp::kNotStarted);
    EXPECT_EQ(shutdown(0), nmp::kNotStarted);
    EXPECT_EQ(startup(512, "UNDEF"), nmp::kProtocolNotAvailable);
    EXPECT_EQ(createObject(&handle_, &descriptor_), nmp::kNotStarted);
    EXPECT_EQ(startup(512, "tcp"), nmp::kOk);
    // The codes are cast to the uint16 parameter that errorText takes.
    EXPECT_STREQ(errorText(static_cast<std::uint16_t>(nmp::kTimeout)), "RECEIVE TIMEOUT");
    EXPECT_STREQ(errorText(static_cast<std::uint16_t>(nmp::kNotStarted)), "NETWORK NOT STARTED");
}

TEST_F(NetworkLibrary, ConnectIntroducesTheProcess)
{
    connectObject();
    ASSERT_TRUE(hello_);
    // The hello carries this process's id and the same client name that localHello builds.
    EXPECT_EQ(hello_->clientId, getpid());
    EXPECT_EQ(hello_->clientName, netframe::localHello().clientName);
    EXPECT_EQ(isConnected(handle_), nmp::kOk);
    char info[64];
    ASSERT_EQ(remoteInfo(handle_, info, sizeof info), nmp::kOk);
    EXPECT_EQ(info, "127.0.0.1:" + std::to_string(port_));
}

TEST_F(NetworkLibrary, TwoTelegramsSentBackToBackArriveAsTwo)
{
    connectObject();
    // Two telegrams arrive in one write, each led by a two-byte length with the low byte first:
    // 3,0 then "abc", then 2,0 then "de". receive must return them as 3 and 2 bytes, not as 9
    // bytes at once.
    std::vector<std::uint8_t> both{3, 0, 'a', 'b', 'c', 2, 0, 'd', 'e'};
    peerWrites(both);
    ASSERT_EQ(receive(handle_, buffer_, 1000), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer_), 3), "abc");
    ASSERT_EQ(receive(handle_, buffer_, 1000), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer_), 2), "de");
    // Once both telegrams are read nothing is left, so a 50 ms wait ends in kTimeout.
    EXPECT_EQ(receive(handle_, buffer_, 50), nmp::kTimeout);

    const std::uint8_t telegram[] = {'T', 'M', 22};
    // The whole 3-byte array is sent and then its first 2 bytes; the peer must read two frames of
    // exactly those sizes.
    ASSERT_EQ(send(handle_, telegram, sizeof telegram), nmp::kOk);
    ASSERT_EQ(send(handle_, telegram, 2), nmp::kOk);
    netframe::FrameReader reader;
    ASSERT_EQ(reader.receive(peer_, 1000), FrameStatus::Ok);
    EXPECT_EQ(reader.frame().size(), 3u);
    ASSERT_EQ(reader.receive(peer_, 1000), FrameStatus::Ok);
    EXPECT_EQ(reader.frame().size(), 2u);
}

TEST_F(NetworkLibrary, AFrameSplitAcrossATimeoutIsNotLost)
{
    connectObject();
    // The header announces 4 bytes but only 2 follow. The receive times out, yet the connection
    // stays up and the 2 bytes are kept, so the next write completes "wxyz".
    peerWrites({4, 0, 'w', 'x'});
    EXPECT_EQ(receive(handle_, buffer_, 50), nmp::kTimeout);
    EXPECT_EQ(isConnected(handle_), nmp::kOk);
    peerWrites({'y', 'z'});
    ASSERT_EQ(receive(handle_, buffer_, 1000), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer_), 4), "wxyz");
}

TEST_F(NetworkLibrary, OversizedFramesAreErrors)
{
    connectObject();
    // One byte over the limit is refused with kFrameTooLong before anything is sent; exactly
    // kMaxFrameBytes is accepted.
    const std::vector<std::uint8_t> tooLarge(netframe::kMaxFrameBytes + 1, 1);
    EXPECT_EQ(send(handle_, tooLarge.data(), static_cast<std::uint16_t>(tooLarge.size())), nmp::kFrameTooLong);
    EXPECT_EQ(send(handle_, tooLarge.data(), netframe::kMaxFrameBytes), nmp::kOk);

    peerWrites({0x00, 0x10});  // announces 4096 bytes
    // A header announcing more than the limit drops the connection, so after it a send returns
    // kNotConnected instead of sending.
    EXPECT_EQ(receive(handle_, buffer_, 1000), nmp::kFrameTooLong);
    EXPECT_NE(isConnected(handle_), nmp::kOk);
    EXPECT_EQ(send(handle_, "x", 1), nmp::kNotConnected);
}

TEST_F(NetworkLibrary, AClosedPeerEndsTheConnection)
{
    connectObject();
    close(peer_);
    peer_ = -1;
    // Closing the peer makes the waiting receive return kConnectionClosed. After that the object
    // is disconnected, and even a zero-wait receive gets kNotConnected.
    EXPECT_EQ(receive(handle_, buffer_, 1000), nmp::kConnectionClosed);
    EXPECT_NE(isConnected(handle_), nmp::kOk);
    EXPECT_EQ(receive(handle_, buffer_, 0), nmp::kNotConnected);
}

TEST_F(NetworkLibrary, SendingToAKilledPeerReturnsAnError)
{
    ASSERT_EQ(startup(512, "TCP"), nmp::kOk);
    ASSERT_EQ(createObject(&handle_, &descriptor_), nmp::kOk);
    int accepted[2];
    ASSERT_EQ(pipe(accepted), 0);
    // The forked child accepts and then sleeps until killed. The pipe tells the parent that the
    // accept has happened, so the kill always comes after it.
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        // The child never leaves this branch, so it never runs the rest of the test.
        accept(listener_, nullptr, nullptr);
        (void)!write(accepted[1], "a", 1);
        for (;;)
            pause();
    }
    ASSERT_EQ(connect(handle_, "127.0.0.1", 2000), nmp::kOk);
    char mark;
    ASSERT_EQ(read(accepted[0], &mark, 1), 1);
    close(accepted[0]);
    close(accepted[1]);
    kill(server, SIGKILL);
    // waitpid reaps the killed child so that no zombie is left behind.
    waitpid(server, nullptr, 0);

    std::int16_t result = nmp::kOk;
    // The first sends after the kill may still succeed while the kernel buffers them. The loop
    // retries every 10 ms until a send fails, up to 50 times the time factor: with a factor of 1
    // that is 50 tries, about half a second.
    for (int attempt = 0; attempt < 50 * kit::test::timeFactor() && result == nmp::kOk; ++attempt) {
        result = send(handle_, "TM", 2);
        if (result == nmp::kOk)
            usleep(10000);
    }
    EXPECT_EQ(result, nmp::kConnectionClosed);
    EXPECT_NE(isConnected(handle_), nmp::kOk);
}

TEST_F(NetworkLibrary, ConnectFailuresAndUnknownObjects)
{
    ASSERT_EQ(startup(512, "TCP"), nmp::kOk);
    ASSERT_EQ(createObject(&handle_, &descriptor_), nmp::kOk);
    // The listener is replaced by a socket that is never bound, so the descriptor's port has
    // nobody listening and connect fails. The new socket still gives TearDown something to close.
    close(listener_);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(handle_, "127.0.0.1", 1000), nmp::kConnectFailed);
    EXPECT_EQ(connect(handle_, "", 1000), nmp::kHostUnknown);
    EXPECT_EQ(isConnected(handle_), nmp::kNotConnected);
    EXPECT_EQ(destroyObject(handle_), nmp::kOk);
    // Once an object is destroyed, a second destroy or any call on its handle gets kBadHandle.
    EXPECT_EQ(destroyObject(handle_), nmp::kBadHandle);
    EXPECT_EQ(send(handle_, "x", 1), nmp::kBadHandle);
}

// Adds a fresh folder holding the trace file, the old-trace file and the machine config path.
class NetworkTrace : public NetworkLibrary {
protected:
    void SetUp() override
    {
        NetworkLibrary::SetUp();
        // mkdtemp replaces the X's in place, which is why the pattern is a writable array.
        char pattern[] = "/tmp/ostrel-trace-XXXXXX";
        folder_ = mkdtemp(pattern);
        // Points KIT_MACHINE_CONFIG at machine.ini in the folder; the tests never create that
        // file.
        machineConfig_.set((folder_ / "machine.ini").string());
        std::snprintf(descriptor_.traceFile, sizeof descriptor_.traceFile, "%s", (folder_ / "trace.net").c_str());
        std::snprintf(descriptor_.oldTraceFile, sizeof descriptor_.oldTraceFile, "%s", (folder_ / "traceold.net").c_str());
        // A nonzero level turns tracing on; the next test shows that level 0 writes nothing.
        descriptor_.traceLevel = 0x110;
    }
    void TearDown() override
    {
        NetworkLibrary::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // Reads a file of the folder whole as bytes; a missing file gives an empty string.
    std::string read(const char* name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    kit::test::ScopedEnv machineConfig_ {"KIT_MACHINE_CONFIG"};
    std::filesystem::path folder_;
};

TEST_F(NetworkTrace, WritesTheClientsLinesAndConnectionEvents)
{
    auto trace = entry<decltype(&__nmpTrace)>("__nmpTrace");
    connectObject();
    trace(handle_, "ITL", "GETVERSION", 256);
    close(peer_);
    peer_ = -1;
    EXPECT_EQ(receive(handle_, buffer_, 1000), nmp::kConnectionClosed);
    destroyObject(handle_);
    const std::string text = read("trace.net");
    const std::string peer = "127.0.0.1:" + std::to_string(port_);
    // The test checks only the end of each trace line: object name, event and text. The CLOSE line
    // has a space before its newline.
    EXPECT_NE(text.find(" XQUORLIN2 CONNECT " + peer + " OK\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" XQUORLIN2 ITL GETVERSION\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" XQUORLIN2 RECEIVE CONNECTION CLOSED\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" XQUORLIN2 CLOSE \n"), std::string::npos) << text;
}

// At level 0 no trace file is created at all. A trace file of 1048577 bytes (just over 1 MiB) has
// been moved, intact, to the old-trace name by the time the next line is written, and that line
// starts a new trace file.
TEST_F(NetworkTrace, LevelZeroWritesNothingAndAFullFileMovesAside)
{
    auto trace = entry<decltype(&__nmpTrace)>("__nmpTrace");
    ASSERT_EQ(startup(512, "TCP"), nmp::kOk);
    NmpObjectDescriptor silent = descriptor_;
    silent.traceLevel = 0;
    int quiet = 0;
    ASSERT_EQ(createObject(&quiet, &silent), nmp::kOk);
    trace(quiet, "ITL", "INIT", 256);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "trace.net"));

    const std::string full(1024 * 1024 + 1, 'x');
    std::ofstream(folder_ / "trace.net", std::ios::binary) << full;
    ASSERT_EQ(createObject(&handle_, &descriptor_), nmp::kOk);
    trace(handle_, "ITL", "INIT", 256);
    EXPECT_EQ(read("traceold.net"), full);
    EXPECT_NE(read("trace.net").find(" XQUORLIN2 ITL INIT\n"), std::string::npos);
}

TEST_F(NetworkLibrary, ShutdownClosesEveryConnection)
{
    connectObject();
    // After shutdown the peer reads end of stream, and calls on the old handle report kNotStarted
    // again.
    ASSERT_EQ(shutdown(0), nmp::kOk);
    netframe::FrameReader reader;
    EXPECT_EQ(reader.receive(peer_, 1000), FrameStatus::Closed);
    EXPECT_EQ(send(handle_, "x", 1), nmp::kNotStarted);
}

}
