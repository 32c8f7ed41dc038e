/*
 * Drives a ClientHandler through startup, check, call and shutdown against a Listener on the
 * loopback address. A Responder thread stands in for the service on one accepted connection and
 * answers each request frame, so tests can see when requests connect, share or drop a connection
 * and what hello the client sent. The fixture writes an INI pointing at the listener's port, with
 * the runtime folder for traces. Other tests cover the reconnect event raised from another
 * process, thread counts across repeated startups, and the trace written at the configured level.
 */
#include "Ifh32/Quorlin32/ClientHandler.h"
#include "Ifh32/Quorlin32/MachinePath.h"
#include "Ifh32/telegram/TelegramItems.h"
#include "TestFolders.h"
#include "outside/netframe/Frame.h"
#include "tests/support/Deadline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using ifh::IfhMessage;
using quorlin::ClientHandler;
using namespace quorlin::test;

// Takes the next connection of the listener and answers each request on it
// with result 0, and GETVERSION with the text "TEST", until the client closes it.
class Responder {
public:
    // thread_ is the last member, so hello_ and closed_ are constructed before serve starts using
    // them.
    explicit Responder(Listener& listener)
        : thread_([this, &listener] { serve(listener); })
    {
    }

    // Joins the serving thread, which ends only when the client closes, a read fails or the
    // 10-second read time-out passes; tests shut the handler down before a Responder goes out of
    // scope.
    ~Responder() { thread_.join(); }

    // True once the client has closed the connection, waiting up to the time.
    bool closedWithin(int timeoutMs) const
    {
        return kit::test::waitFor([this] { return closed_.load(); }, std::chrono::milliseconds(timeoutMs),
                                  std::chrono::milliseconds(10));
    }

    // The hello of the connection; valid once it is closed.
    const std::optional<netframe::Hello>& hello() const { return hello_; }

private:
    void serve(Listener& listener)
    {
        // Waits up to five seconds for the client; on failure peer is negative, no frame is read
        // and the Responder is marked closed at once.
        const int peer = listener.accept(kit::test::deadline(std::chrono::milliseconds(5000)), &hello_);
        netframe::FrameReader reader;
        // Each received frame is answered in turn, and any status other than Ok ends the loop.
        while (peer >= 0 && reader.receive(peer, 10000) == netframe::FrameStatus::Ok)
            answer(peer, reader.frame());
        if (peer >= 0)
            close(peer);
        // Stored after hello_ was written, so once closed_ reads true the atomic makes hello_
        // readable from the test thread.
        closed_ = true;
    }

    static void answer(int peer, const std::vector<std::uint8_t>& frame)
    {
        ifh::TelegramIds ids;
        // Only the ids of the request are needed, so the parsed telegram is freed right away.
        ifh::tmFree(ifh::tmParse(static_cast<std::uint16_t>(frame.size()), frame.data(), &ids));
        // The reply echoes the request's sequence, value and command.
        ifh::Telegram* reply = ifh::tmNew(ids.sequence, ids.value, ids.command);
        // Result word 0, plus the text TEST for GETVERSION. The frame goes out only if every
        // append and the build succeed, and the reply is freed in every case.
        if (ifh::appendWord(reply, 0) && (ids.command != ifh::FN_GETVERSION || ifh::appendText(reply, "TEST"))
            && ifh::tmBuild(reply))
            netframe::sendFrame(peer, ifh::tmGetBuffer(reply), ifh::tmGetLength(reply));
        ifh::tmFree(reply);
    }

    std::optional<netframe::Hello> hello_;
    std::atomic<bool> closed_{false};
    std::thread thread_;
};

class ClientLifecycle : public ::testing::Test {
protected:
    // extra lands in [Configuration] and tcpExtra in [TCP]; the port is the listener's, and
    // TracePath sends trace files into the runtime folder.
    std::string tcpIni(const std::string& extra = "", const std::string& tcpExtra = "") const
    {
        return "[Configuration]\nNetworkProtocol=TCP\nTracePath=" + runtime_.path().string() + "\n" + extra
            + "[TCP]\nRemoteHost=127.0.0.1\nPort=" + std::to_string(listener_.port()) + "\nTimeoutConnect=2000\n"
            + tcpExtra;
    }

    // Calls with no input data and returns call's result, leaving the answer in output_.
    std::uint16_t callFunction(std::int16_t code, std::int16_t parameter = 0)
    {
        const IfhMessage input{code, parameter, 0, nullptr};
        return handler_.call(&input, &output_);
    }

    RuntimeFolder runtime_;
    Listener listener_;
    quorlin::SystemTraceClock clock_;
    // Declared after clock_, which it is given, and destroyed before listener_ and runtime_.
    ClientHandler handler_{binFolder(), quorlin::machinePath, clock_};
    IfhMessage output_{};
};

TEST_F(ClientLifecycle, StartupWithoutAnIniFileStartsNothing)
{
    // A null and an empty INI path both fail with 159 and start neither the network nor the event
    // watch.
    EXPECT_EQ(handler_.startup(nullptr), 159);
    EXPECT_EQ(handler_.startup(""), 159);
    EXPECT_FALSE(handler_.isNetworkStarted());
    EXPECT_FALSE(handler_.isWatching());
}

TEST_F(ClientLifecycle, NetworkLibraryMissingOrProtocolNotOffered)
{
    const fs::path ini = runtime_.writeIni(tcpIni());
    // Given the runtime folder as its binary folder, this handler finds no network library there,
    // and startup fails with 158.
    ClientHandler elsewhere(runtime_.path(), quorlin::machinePath, clock_);
    EXPECT_EQ(elsewhere.startup(ini.c_str()), 158);
    EXPECT_FALSE(elsewhere.isNetworkStarted());
    EXPECT_FALSE(elsewhere.isWatching());

    // Rewrites the same INI without NetworkProtocol, so the protocol becomes UNDEF and is refused.
    runtime_.writeIni("[Configuration]\nTracePath=.\n");
    EXPECT_EQ(handler_.startup(ini.c_str()), 142) << "UNDEF is not offered: network error -2";
    EXPECT_FALSE(handler_.isNetworkStarted());
    EXPECT_FALSE(handler_.isWatching());
}

TEST_F(ClientLifecycle, StartupDescribesTheObjectAndConnectsNothingYet)
{
    // Lower-case protocol and section names are accepted, and SystemTraceNet=4 gives trace level
    // 0x101, as in netTraceLevelCode.
    const fs::path ini = runtime_.writeIni(
        "[Configuration]\nNetworkProtocol=tcp\nSystemTraceNet=4\nTracePath=C:\\TRACE\n[tcp]\nPort=68019999\n");
    ASSERT_EQ(handler_.startup(ini.c_str()), 0);
    EXPECT_TRUE(handler_.isNetworkStarted());
    EXPECT_TRUE(handler_.isWatching());
    const quorlin::ClientObjectDescriptor& descriptor = handler_.descriptor();
    EXPECT_STREQ(descriptor.objectName, "XQUORLIN2");
    EXPECT_STREQ(descriptor.text, "");
    // The descriptor keeps only the first seven characters of Port=68019999.
    EXPECT_STREQ(descriptor.port, "6801999");
    // The descriptor is packed: its numbers are read as values, since a
    // reference to one may be misaligned.
    EXPECT_EQ(std::uint32_t{descriptor.field168}, 256u);
    EXPECT_EQ(std::uint16_t{descriptor.largestTelegram}, 2048);
    EXPECT_EQ(std::uint32_t{descriptor.field174}, 0u);
    EXPECT_EQ(std::uint32_t{descriptor.field178}, 0u);
    EXPECT_EQ(std::uint32_t{descriptor.traceLevel}, 0x101u);
    EXPECT_STREQ(descriptor.traceFile, "C:\\TRACE\\trace.net");
    EXPECT_STREQ(descriptor.oldTraceFile, "C:\\TRACE\\traceold.net");
    // Startup only describes the object; networkObject stays 0 until a request connects.
    EXPECT_EQ(handler_.networkObject(), 0);
}

TEST_F(ClientLifecycle, CheckAcceptsVersionFourWithoutNetworkTraffic)
{
    ASSERT_EQ(handler_.startup(runtime_.writeIni(tcpIni()).c_str()), 0);
    // Only interface version 4 is accepted; the others give 29, and none of the checks connects.
    EXPECT_EQ(handler_.check(3), 29);
    EXPECT_EQ(handler_.check(5), 29);
    EXPECT_EQ(handler_.check(4), 0);
    EXPECT_EQ(handler_.networkObject(), 0);
    EXPECT_EQ(listener_.accept(50), -1);
    EXPECT_EQ(handler_.lock(), 1);
}

TEST_F(ClientLifecycle, RejectedAndLocalFunctions)
{
    ASSERT_EQ(handler_.startup(runtime_.writeIni(tcpIni()).c_str()), 0);
    for (std::int16_t code : {10, 15, 19, 48, 300, -1}) {
        // output_ is first filled with leftovers, to prove that a rejection overwrites every
        // field: the code is echoed, the parameter is 1, the length 0 and the data null.
        output_ = IfhMessage{0, 7, 9, reinterpret_cast<const std::uint8_t*>("x")};
        EXPECT_EQ(callFunction(code), 1) << code;
        EXPECT_EQ(output_.functionCode, code);
        EXPECT_EQ(output_.parameter, 1);
        EXPECT_EQ(output_.length, 0);
        EXPECT_EQ(output_.data, nullptr);
    }
    // These three succeed locally, and afterwards the listener still sees no connection.
    for (std::int16_t code : {ifh::FN_COMPATIBILITY, ifh::FN_TRACE, ifh::FN_INVALIDATEFILES})
        EXPECT_EQ(callFunction(code), 0) << code;
    EXPECT_EQ(listener_.accept(50), -1);
}

TEST_F(ClientLifecycle, RequestsOverTheNetworkLibraryShareOneConnection)
{
    ASSERT_EQ(handler_.startup(runtime_.writeIni(tcpIni()).c_str()), 0);
    {
        // Scoped so the Responder joins its thread only after shutdown has closed the connection.
        Responder service(listener_);
        // The first request connects, and the Responder's GETVERSION answer arrives as the text
        // TEST.
        EXPECT_EQ(callFunction(ifh::FN_GETVERSION), 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(output_.data), "TEST");
        EXPECT_NE(handler_.networkObject(), 0);
        EXPECT_EQ(callFunction(ifh::FN_BREAK), 0);
        // BREAK reused the open connection, so no second one is waiting.
        EXPECT_EQ(listener_.accept(100), -1) << "the connection stands";
        handler_.shutdown();
        ASSERT_TRUE(service.closedWithin(2000));
        ASSERT_TRUE(service.hello());
        // The hello sent on connecting carries this process's id.
        EXPECT_EQ(service.hello()->clientId, getpid());
    }

    // With a 200 ms receive time-out and nobody answering, GETVERSION fails with 150.
    ASSERT_EQ(handler_.startup(runtime_.writeIni(tcpIni("", "TimeoutReceive=200\n")).c_str()), 0);
    EXPECT_EQ(callFunction(ifh::FN_GETVERSION), 150) << "no answer within the receive time-out";
    std::optional<netframe::Hello> hello;
    const int silent = listener_.accept(2000, &hello);
    ASSERT_GE(silent, 0);
    netframe::FrameReader reader;
    // The request did arrive; after the time-out the client closed the connection, and
    // networkObject is back to 0.
    EXPECT_EQ(reader.receive(silent, 2000), netframe::FrameStatus::Ok) << "the request";
    EXPECT_EQ(reader.receive(silent, 2000), netframe::FrameStatus::Closed) << "the connection is dropped";
    EXPECT_EQ(handler_.networkObject(), 0);
    close(silent);

    handler_.shutdown();
    // Port 1 on the loopback address refuses the connection; startup still succeeds, because it
    // connects nothing.
    ASSERT_EQ(handler_.startup(runtime_.writeIni("[Configuration]\nNetworkProtocol=TCP\n[TCP]\nRemoteHost=127.0.0.1\nPort=1\n").c_str()), 0);
    EXPECT_EQ(callFunction(ifh::FN_GETVERSION), 146) << "connect refused: network error -6";
    EXPECT_EQ(handler_.networkObject(), 0);
}

TEST_F(ClientLifecycle, NewConnectEventFromAnotherProcessMakesTheNextRequestConnectAnew)
{
    ASSERT_EQ(handler_.startup(runtime_.writeIni(tcpIni()).c_str()), 0);
    auto first = std::make_unique<Responder>(listener_);
    // INIT with parameter 2 opens the first connection.
    EXPECT_EQ(callFunction(ifh::FN_INIT, 2), 0);

    // setevent runs as a separate process and signals the named event the handler watches; the
    // watching thread then sets reconnectRequested.
    EXPECT_EQ(runCommand("setevent", {"QEL_vmlib_new_connect"}), 0);
    ASSERT_TRUE(kit::test::waitFor([this] { return handler_.reconnectRequested(); }, std::chrono::milliseconds(2000),
                                   std::chrono::milliseconds(10)));
    // The flag alone closes nothing; the old connection stays open until a request is made.
    EXPECT_FALSE(first->closedWithin(50)) << "nothing happens before the next request";

    Responder second(listener_);
    // The next request clears the flag, closes the first connection and opens a second, whose
    // hello carries the same client id and name.
    EXPECT_EQ(callFunction(ifh::FN_GETVERSION), 0);
    EXPECT_FALSE(handler_.reconnectRequested());
    EXPECT_TRUE(first->closedWithin(2000));
    handler_.shutdown();
    ASSERT_TRUE(second.closedWithin(2000));
    ASSERT_TRUE(first->hello() && second.hello());
    EXPECT_EQ(second.hello()->clientId, first->hello()->clientId);
    EXPECT_EQ(second.hello()->clientName, first->hello()->clientName);
}

TEST_F(ClientLifecycle, TheEventIsGoneWithShutdown)
{
    ASSERT_EQ(handler_.startup(runtime_.writeIni(tcpIni()).c_str()), 0);
    // The first shutdown returns 1 and removes the event, so setevent then fails; a second
    // shutdown has nothing to stop and returns 0.
    EXPECT_EQ(handler_.shutdown(), 1);
    EXPECT_FALSE(handler_.isWatching());
    EXPECT_FALSE(handler_.isNetworkStarted());
    EXPECT_NE(runCommand("setevent", {"QEL_vmlib_new_connect"}), 0);
    EXPECT_EQ(handler_.shutdown(), 0);
}

TEST_F(ClientLifecycle, StartupTwiceKeepsOneThread)
{
    // Startup adds exactly one thread, a second startup adds none, and shutdown removes it.
    const int before = threadCount();
    const fs::path ini = runtime_.writeIni(tcpIni());
    ASSERT_EQ(handler_.startup(ini.c_str()), 0);
    EXPECT_EQ(threadCount(), before + 1);
    ASSERT_EQ(handler_.startup(ini.c_str()), 0);
    EXPECT_EQ(threadCount(), before + 1);
    handler_.shutdown();
    EXPECT_EQ(threadCount(), before);
}

TEST_F(ClientLifecycle, HundredStartupShutdownRounds)
{
    const int before = threadCount();
    const fs::path ini = runtime_.writeIni(tcpIni());
    for (int round = 0; round < 100; ++round) {
        ASSERT_EQ(handler_.startup(ini.c_str()), 0) << round;
        // Every tenth round an OPEN request is sent without waiting for its answer, and the test
        // accepts and closes that connection; the final thread count shows that nothing is left
        // over after 100 rounds.
        if (round % 10 == 0) {
            EXPECT_EQ(callFunction(ifh::FN_OPEN), 0) << "sent; the answer is not waited for";
            close(listener_.accept(2000));
        }
        handler_.shutdown();
    }
    EXPECT_EQ(threadCount(), before);
}

TEST_F(ClientLifecycle, CallsAreTracedAtTheConfiguredLevel)
{
    // Ifhtrace=1 writes ifh.trc into the trace folder; check is traced as COMPATIBILITY, and an
    // unnamed code as its number between dashes.
    ASSERT_EQ(handler_.startup(runtime_.writeIni(tcpIni("Ifhtrace=1\n")).c_str()), 0);
    EXPECT_EQ(handler_.check(4), 0);
    EXPECT_EQ(callFunction(10), 1);
    handler_.shutdown();
    std::ifstream in(runtime_.path() / "ifh.trc");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("REMOTE    COMPATIBILITY (0)\nREMOTE     INPUT: --\nREMOTE     OUTPUT: --\nREMOTE     ERROR: 0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("REMOTE    -10- (0)\nREMOTE     INPUT: --\nREMOTE     OUTPUT: --\nREMOTE     ERROR: 10\n"),
              std::string::npos)
        << text;
}

}
