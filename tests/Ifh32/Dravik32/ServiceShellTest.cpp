/*
 * Drives the service through its descriptor callbacks and checks what a client can observe. The
 * areas covered are start-up refusal, which session owns the interface after INIT, error replies
 * to malformed telegrams, per-session reply buffers, and exit while a call is still running. Each
 * test starts the service with startService, opens Session objects from session(), sends Request
 * telegrams and decodes the reply bytes. It then compares the handler's recorded events() against
 * the expected order. The fixture adds expectBusy and expectError, which check a reply's header
 * and its single status word.
 */
#include "tests/Ifh32/Dravik32/ServiceHarness.h"

#include <cstring>
#include <thread>

namespace ifh::test {
namespace {

using Strings = std::vector<std::string>;

// Sequence that the error reply carries when the telegram is too broken for its own sequence to be
// read, as in the ten-byte, bad-version and bad-header-length cases below.
constexpr std::uint32_t kUnknownSequence = 0xFFFFFFFF;

class ServiceShell : public ServiceHarness {
protected:
    // The busy reply for a request: its sequence and command, result 39.
    static void expectBusy(const Reply& reply, std::uint32_t sequence, std::uint32_t command)
    {
        EXPECT_EQ(reply.sequence, sequence);
        EXPECT_EQ(reply.value, kTmValue);
        EXPECT_EQ(reply.command, command);
        ASSERT_EQ(reply.items.size(), 1u);
        EXPECT_EQ(reply.word(0), kInUse);
    }

    // Reply to a rejected telegram: the request's sequence, the error command in place of the
    // request's command, and one kGeneralFailure word.
    static void expectError(const Reply& reply, std::uint32_t sequence)
    {
        EXPECT_EQ(reply.sequence, sequence);
        EXPECT_EQ(reply.value, kTmValue);
        EXPECT_EQ(reply.command, kTmErrorCommand);
        ASSERT_EQ(reply.items.size(), 1u);
        EXPECT_EQ(reply.word(0), kGeneralFailure);
    }
};

TEST_F(ServiceShell, DescriptorNamesTheServiceItsPortTraceAndCallbacks)
{
    // The configured port has nine digits, and Interface names the handler that startup reports.
    ASSERT_TRUE(startService("Interface=SIM\r\nTracePath=C:\\TRACE\r\nSystemTraceNet=2\r\n",
                             "[TCP]\r\nPort=123456789\r\n"));
    EXPECT_STREQ(service.serviceName, "Dravik-Service");
    EXPECT_STREQ(service.versionText, "Dravik-Service Version 1.00 for Win32");
    // The port text is cut to seven characters: 123456789 arrives as 1234567.
    EXPECT_STREQ(service.port, "1234567");
    EXPECT_EQ(service.field168, 256u);
    EXPECT_EQ(service.field172, 1u);
    EXPECT_EQ(service.largestTelegram, 2048u);
    EXPECT_EQ(service.sessionRecordSize, sizeof(SessionRecord));
    EXPECT_EQ(service.traceLevel, 0x20u);
    // Both trace file names are built under TracePath.
    EXPECT_STREQ(service.traceFile, "C:\\TRACE\\dravik.net");
    EXPECT_STREQ(service.oldTraceFile, "C:\\TRACE\\draviko.net");
    EXPECT_TRUE(service.serviceExit && service.sessionOpen && service.sessionClose && service.messageReceived
                && service.pendingPoll && service.serviceIdle);
    // Only startup has reached the handler so far, and it carries the Interface name.
    EXPECT_EQ(events(), Strings{"startup:SIM"});

    service.serviceIdle();
    stopService();
    // The idle callback followed by stop leaves the handler with unlock and then shutdown.
    EXPECT_EQ(events(), (Strings{"startup:SIM", "unlock", "shutdown"}));
}

TEST_F(ServiceShell, OnlyServiceEntryIsExported)
{
    kit::SharedLibrary library;
    ASSERT_TRUE(library.load(binLibrary("Dravik32.dll"))) << library.error();
    // Only the entry symbol is exported; the callbacks can be reached only through the descriptor
    // pointers checked in the previous test.
    EXPECT_NE(library.symbol("serviceEntry"), nullptr);
    for (const char* callback : {"serviceExit", "sessionOpen", "sessionClose", "messageReceived", "pendingPoll",
                                 "serviceIdle"})
        EXPECT_EQ(library.symbol(callback), nullptr) << callback;
}

TEST_F(ServiceShell, StartIsRefusedForANewerHostOrAHandlerThatCannotBeLoaded)
{
    // A host version argument of 0x201 makes start fail.
    EXPECT_FALSE(startService("Interface=SIM\r\n", {}, 0x201));
    EXPECT_FALSE(startService("Interface=NOPE\r\n")) << "no such handler";
    EXPECT_FALSE(startService("Interface=../a\r\n")) << "a name that leaves the service's folder";
    // A protocol other than the default still starts: its port comes from the [UDP] section, and
    // the version text gains a marker.
    EXPECT_TRUE(startService("Interface=SIM\r\nNetworkProtocol=UDP\r\n", "[UDP]\r\nPort=7000\r\n"))
        << "another protocol is only marked";
    EXPECT_STREQ(service.versionText, "Dravik-Service Version 1.00 for Win32 (F!)");
    EXPECT_STREQ(service.port, "7000");
}

TEST_F(ServiceShell, OwnerKeepsTheInterfaceUntilItsEnd)
{
    ASSERT_TRUE(startService());
    Session& owner = session();
    ASSERT_TRUE(owner.open(100, "WORKSHOP1"));
    EXPECT_TRUE(owner.bytes.empty());
    // A successful INIT (word 0 is 0) makes this session the owner.
    EXPECT_EQ(owner.send(initRequest()).word(0), 0);

    Session& other = session();
    // A second open is refused, and its reply buffer already holds a busy reply with sequence 0
    // and command INIT.
    EXPECT_FALSE(other.open(200, "WORKSHOP2"));
    expectBusy(decode(other.bytes), 0, FN_INIT);

    EXPECT_EQ(owner.send(Request(1, FN_END)).word(0), 0);
    // After END the interface is free, so later opens succeed one after another.
    EXPECT_TRUE(session().open(200, "WORKSHOP2"));
    EXPECT_TRUE(session().open(300, "WORKSHOP3")) << "nobody owns the interface after END";
}

TEST_F(ServiceShell, FailedInitStillMakesTheOwner)
{
    ASSERT_TRUE(startService());
    Session& owner = session();
    ASSERT_TRUE(owner.open(100, "WORKSHOP1"));
    // Version 2 is answered with 38 without calling the handler, yet this session still becomes
    // the owner, as the refused open on the next lines shows.
    const Reply reply = owner.send(initRequest(2));
    EXPECT_EQ(reply.command, static_cast<std::uint32_t>(FN_INIT));
    EXPECT_EQ(reply.word(0), 38) << "wrong version";
    EXPECT_EQ(events(), Strings{"startup:SIM"}) << "the handler is not touched";
    EXPECT_FALSE(session().open(200, "WORKSHOP2"));

    // With text 2 set to error=5, the handler itself refuses INIT and the service returns 14. An
    // unlock follows, and this session stays the owner.
    EXPECT_EQ(owner.send(initRequest(1, "1", "error=5")).word(0), 14) << "the handler refuses INIT 2";
    EXPECT_EQ(events().back(), "unlock");
    EXPECT_FALSE(session().open(200, "WORKSHOP2"));
}

TEST_F(ServiceShell, OwnerReturnsAfterAReconnectAndOnlyTheOwner)
{
    ASSERT_TRUE(startService());
    Session& first = session();
    ASSERT_TRUE(first.open(100, "WORKSHOP1"));
    EXPECT_EQ(first.send(initRequest()).word(0), 0);
    // Closing without END keeps the interface reserved for this number and name.
    first.close();

    // A reopen must match both the number and the name exactly, letter case included; any
    // difference is refused.
    EXPECT_FALSE(session().open(101, "WORKSHOP1"));
    EXPECT_FALSE(session().open(100, "WORKSHOP2"));
    EXPECT_FALSE(session().open(100, "workshop1")) << "names compare with case";
    Session& again = session();
    ASSERT_TRUE(again.open(100, "WORKSHOP1"));
    // The returning owner can send right away, without a new INIT.
    EXPECT_EQ(again.send(Request(1, FN_GETVERSION)).word(0), 0);
}

TEST_F(ServiceShell, SessionOpenedEarlierCannotTakeOrEndTheInterface)
{
    ASSERT_TRUE(startService());
    Session& owner = session();
    Session& early = session();
    ASSERT_TRUE(owner.open(100, "WORKSHOP1"));
    // Both sessions open before any INIT, so neither is refused.
    ASSERT_TRUE(early.open(200, "WORKSHOP2")) << "nobody owns the interface yet";
    EXPECT_EQ(owner.send(initRequest()).word(0), 0);

    // Every request from the non-owner gets the busy reply with its own sequence and command.
    // Nothing is left pending, and a poll repeats the last busy reply.
    expectBusy(early.send(initRequest()), 0, FN_INIT);
    expectBusy(early.send(Request(7, FN_END)), 7, FN_END);
    expectBusy(early.send(Request(8, FN_SENDECUTEL).block("echo")), 8, FN_SENDECUTEL);
    EXPECT_FALSE(early.pending);
    expectBusy(early.poll(), 8, FN_SENDECUTEL);
    // Only the owner's INIT locked the handler; the non-owner's END and SENDECUTEL never reached
    // it.
    EXPECT_EQ(count("lock"), 1u);
    EXPECT_EQ(count("END"), 0u);
    EXPECT_EQ(count("SENDECUTEL"), 0u);

    EXPECT_EQ(owner.send(Request(1, FN_GETVERSION)).word(0), 0) << "the owner still works";
    EXPECT_FALSE(session().open(300, "WORKSHOP3")) << "and still owns the interface";
}

TEST_F(ServiceShell, MalformedRequestsGetTheErrorReplyAndNeverReachTheHandler)
{
    // what labels the case for SCOPED_TRACE; sequence is the one the error reply must carry.
    struct Case {
        const char* what;
        Bytes request;
        std::uint32_t sequence;
    };
    // The first three cases break the header itself, so the reply cannot name a sequence. The rest
    // have a readable header but a bad value or command, or a missing or mistyped item.
    const Case cases[] = {
        {"ten bytes", Bytes(10, 0), kUnknownSequence},
        {"version 0x101", rawTelegram(0, {}, 5, FN_GETVERSION, 0x101), kUnknownSequence},
        {"header length above the bytes", rawTelegram(0, {}, 5, FN_GETVERSION, 0x100, 40), kUnknownSequence},
        {"value 255", Request(6, FN_GETVERSION, 255).bytes(), 6},
        {"status poll sent as a request", Request(7, FN_GETIFHSTATUS).bytes(), 7},
        {"code 15", Request(8, 15).bytes(), 8},
        {"code 48", Request(9, 48).bytes(), 9},
        {"command -1", Request(10, 0xFFFFFFFF).bytes(), 10},
        {"PASSSETCONFIG without its value", Request(11, FN_PASSSETCONFIG).text("Mode").bytes(), 11},
        {"PASSGETCONFIG without its name", Request(12, FN_PASSGETCONFIG).bytes(), 12},
        {"OPEN without its text", Request(13, FN_OPEN).bytes(), 13},
        {"SENDECUTEL without its block", Request(14, FN_SENDECUTEL).bytes(), 14},
        {"INIT without items", Request(0, FN_INIT).bytes(), 0},
        {"INIT without text 2", Request(0, FN_INIT).word(1).text("1").bytes(), 0},
        {"INIT whose item block is short", initRequest().text("IfhTrace").item(9, 1, {10, 0, 55, 0}).bytes(), 0},
        {"INIT whose item has a word for its block", initRequest().text("IfhTrace").word(10).bytes(), 0},
    };
    ASSERT_TRUE(startService());
    Session& client = session();
    ASSERT_TRUE(client.open(100, "WORKSHOP1"));
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        expectError(client.send(each.request), each.sequence);
        // A rejected request never leaves an answer pending.
        EXPECT_FALSE(client.pending);
    }
    EXPECT_EQ(events(), Strings{"startup:SIM"}) << "neither locked nor called";
    // Because no owner was made, another session may still open.
    EXPECT_TRUE(session().open(200, "WORKSHOP2")) << "a malformed INIT makes no owner";
}

TEST_F(ServiceShell, InitWithAHalfItemAtTheEndIsAnswered)
{
    ASSERT_TRUE(startService());
    Session& client = session();
    ASSERT_TRUE(client.open(100, "WORKSHOP1"));
    // The trailing text is the half item at the end. INIT still succeeds, and only the complete
    // config item is passed to the handler.
    const Reply reply = client.send(initRequest().config({"IfhTrace", 10, CONFIG_INT16, 3, {}}).text("Simulation"));
    EXPECT_EQ(reply.word(0), 0);
    EXPECT_EQ(count("NOTIFYCONFIG"), 1u) << "only the whole item";
}

// Reply bytes belong to their session until its next callback; canned replies
// are copied per session, so one session's reply never changes another's.
TEST_F(ServiceShell, EachSessionKeepsItsOwnReplyUntilItsNextCallback)
{
    ASSERT_TRUE(startService());
    Session& a = session();
    Session& b = session();
    ASSERT_TRUE(a.open(100, "WORKSHOP1"));
    ASSERT_TRUE(b.open(200, "WORKSHOP2"));

    // Command 99 is rejected; the test keeps a's buffer pointer and a copy of its bytes.
    a.send(Request(5, 99));
    const std::uint8_t* kept = a.raw;
    const Bytes copy = a.bytes;
    // b's two error replies, one to a bad command and one to a ten-byte telegram, leave a's buffer
    // untouched.
    expectError(b.send(Request(9, 98)), 9);
    b.send(Bytes(10, 0));
    EXPECT_EQ(Bytes(kept, kept + copy.size()), copy);
    expectError(decode(Bytes(kept, kept + copy.size())), 5);

    ASSERT_EQ(a.send(initRequest()).word(0), 0);
    Session& refused1 = session();
    Session& refused2 = session();
    // Each refused open gets its own busy buffer. refused1 still shows the INIT busy reply after
    // refused2 has received a GETVERSION busy reply.
    EXPECT_FALSE(refused1.open(300, "WORKSHOP3"));
    const std::uint8_t* busy = refused1.raw;
    EXPECT_FALSE(refused2.open(400, "WORKSHOP4"));
    expectBusy(refused2.send(Request(3, FN_GETVERSION)), 3, FN_GETVERSION);
    expectBusy(decode(Bytes(busy, busy + refused1.length)), 0, FN_INIT);
    EXPECT_NE(busy, refused2.raw);

    // Closing a session whose answer is open leaves nothing behind.
    a.send(Request(1, FN_SENDECUTEL).block("delay=2000"));
    EXPECT_TRUE(a.pending);
    a.close();
}

// A host may call on several threads: exit waits until a running call is
// done, and only then ends the handler's use and unloads it; the reply the
// call returned stays readable.
TEST_F(ServiceShell, ExitWaitsForARunningCall)
{
    ASSERT_TRUE(startService());
    Session& owner = session();
    ASSERT_TRUE(owner.open(100, "WORKSHOP1"));
    ASSERT_EQ(owner.send(initRequest()).word(0), 0);

    Reply answer;
    // The call runs on its own thread. awaitEvent returns once the handler has logged SENDECUTEL,
    // so serviceExit is made while that call is in progress.
    std::thread call([&] { answer = owner.send(Request(1, FN_SENDECUTEL).block("hold=300;echo")); });
    const bool entered = awaitEvent("SENDECUTEL");
    service.serviceExit();
    call.join();

    EXPECT_TRUE(entered) << "the call reached the handler";
    ASSERT_NE(owner.raw, nullptr);
    EXPECT_EQ(Bytes(owner.raw, owner.raw + owner.length), owner.bytes) << "its reply stays readable after exit";
    EXPECT_EQ(answer.sequence, 1u);
    EXPECT_EQ(answer.word(1), IFH_STATUS_DONE);
    // The reply echoes the block that was sent.
    EXPECT_EQ(answer.data(3), (Bytes{'h', 'o', 'l', 'd', '=', '3', '0', '0', ';', 'e', 'c', 'h', 'o'}));
    const Strings seen = events();
    ASSERT_GE(seen.size(), 6u);
    // The tail of the log shows the call finished, with SENDECUTEL then GETRESULT, before END,
    // exit, unlock and shutdown.
    EXPECT_EQ(Strings(seen.end() - 6, seen.end()),
              (Strings{"SENDECUTEL", "GETRESULT", "END", "exit", "unlock", "shutdown"}));
    owner.send(Request(2, FN_GETVERSION));
    // After exit, a callback produces no reply bytes.
    EXPECT_TRUE(owner.bytes.empty()) << "no service after exit";
}

}
}
