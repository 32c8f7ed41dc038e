/*
 * Tests the service's request handling through the real service library and the simulated handler.
 * Each test writes a configuration, opens a session and sends encoded requests, then compares the
 * decoded replies and the handler's recorded events. They cover how INIT merges the client's
 * configuration items with the service's own values and which functions answer in the same
 * callback. They also cover how control-unit functions either answer within a wait or become
 * pending for later polls, and what the service answers before INIT or on exit.
 */
#include "tests/Ifh32/Dravik32/ServiceHarness.h"

namespace ifh::test {
namespace {

using Strings = std::vector<std::string>;

class RequestHandling : public ServiceHarness {
protected:
    // Starts the service and makes one client its owner.
    Session& owner(const std::string& configuration = "Interface=SIM\r\n")
    {
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a failed start still fails the test.
        EXPECT_TRUE(startService(configuration));
        Session& client = session();
        EXPECT_TRUE(client.open(100, "WORKSHOP1"));
        EXPECT_EQ(client.send(initRequest()).word(0), 0);
        return client;
    }
};

Bytes bytesOfText(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

TEST_F(RequestHandling, InitRunsTheHandlersSequenceAndPassesTheItemsWithTheServicesValues)
{
    // IgnoreNotification=1 makes the service's own values win over the client's for the items it
    // sets.
    ASSERT_TRUE(startService("Interface=SIM\r\nIgnoreNotification=1\r\nIfhTrace=7\r\nTracePath=C:\\SVC\r\n"
                             "Simulation=2\r\nSimulationPath=D:\\SIM\r\nSystemTraceIfh=4\r\n"));
    Session& client = session();
    ASSERT_TRUE(client.open(100, "WORKSHOP1"));
    Request init = initRequest(1, "1", "SIMUL");
    // The client sends its own values: IfhTrace 3, Simulation 1, Level -5, and an item of unknown
    // type 99.
    init.config({"IfhTrace", 10, CONFIG_INT16, 3, {}})
        .config({"TracePath", 5, CONFIG_TEXT, -1, "C:\\CLIENT"})
        .config({"Simulation", 12, CONFIG_INT32, 1, {}})
        .config({"SimulationPath", 11, CONFIG_TEXT_35, -1, "X:\\"})
        .config({"SystemTraceIfh", 8, CONFIG_INT16, 1, {}})
        .config({"Level", 21, CONFIG_INT16, -5, {}})
        .config({"Odd", 30, 99, 0, {}});
    const Reply reply = client.send(init);
    // The INIT reply carries sequence 0 and only the result word.
    EXPECT_EQ(reply.sequence, 0u);
    EXPECT_EQ(reply.command, static_cast<std::uint32_t>(FN_INIT));
    ASSERT_EQ(reply.items.size(), 1u);
    EXPECT_EQ(reply.word(0), 0);
    // IfhTrace, TracePath, Simulation, SimulationPath and SystemTraceIfh reach the handler with
    // the service's values. Level keeps the client's -5, and the item of unknown type is shown as
    // undefined.
    EXPECT_EQ(events(), (Strings{"startup:SIM", "lock", "check:4", "INIT:1:1", "INIT:2:SIMUL",
                                 "NOTIFYCONFIG:IfhTrace=7", "NOTIFYCONFIG:TracePath=C:\\SVC",
                                 "NOTIFYCONFIG:Simulation=2", "NOTIFYCONFIG:SimulationPath=D:\\SIM",
                                 "NOTIFYCONFIG:SystemTraceIfh=4", "NOTIFYCONFIG:Level=-5",
                                 "NOTIFYCONFIG:Odd=>>>> undefined <<<<"}));

    EXPECT_EQ(client.send(Request(1, FN_END)).word(0), 0);
    stopService();
    const Strings all = events();
    EXPECT_EQ(Strings(all.end() - 5, all.end()), (Strings{"END", "exit", "unlock", "unlock", "shutdown"}))
        << "END reaches the handler once; the exit's END finds it unlocked";
}

TEST_F(RequestHandling, ClientValuesPassUnlessTheServiceIgnoresThemButFoldersAreAlwaysTheServices)
{
    ASSERT_TRUE(startService("Interface=SIM\r\nIfhTrace=7\r\nTracePath=C:\\SVC\r\n"));
    Session& client = session();
    ASSERT_TRUE(client.open(100, "WORKSHOP1"));
    client.send(initRequest()
                    .config({"IfhTrace", 10, CONFIG_INT16, 3, {}})
                    .config({"TracePath", 5, CONFIG_TEXT, -1, "C:\\CLIENT"}));
    // A later NOTIFYCONFIG passes the client's value straight on.
    EXPECT_EQ(client.send(Request(1, FN_NOTIFYCONFIG).config({"Simulation", 12, CONFIG_INT32, 1, {}})).word(0), 0);
    const Strings all = events();
    // IfhTrace passes the client's 3 because nothing is ignored here, but TracePath keeps the
    // service's folder.
    EXPECT_EQ(Strings(all.end() - 3, all.end()),
              (Strings{"NOTIFYCONFIG:IfhTrace=3", "NOTIFYCONFIG:TracePath=C:\\SVC", "NOTIFYCONFIG:Simulation=1"}));
}

TEST_F(RequestHandling, ServiceExitEndsAHandlerItsOwnerLeftLocked)
{
    // The owner's INIT is left without END when the service stops.
    owner();
    stopService();
    const Strings all = events();
    EXPECT_EQ(Strings(all.end() - 4, all.end()), (Strings{"END", "exit", "unlock", "shutdown"}));
}

TEST_F(RequestHandling, SynchronousFunctionsAnswerInTheSameCallback)
{
    Session& client = owner();
    Reply version = client.send(Request(1, FN_GETVERSION));
    EXPECT_EQ(version.sequence, 1u);
    EXPECT_EQ(version.command, static_cast<std::uint32_t>(FN_GETVERSION));
    EXPECT_EQ(version.word(0), 0);
    EXPECT_EQ(version.text(1), "SIM interface handler 1.00");

    // PASSSETCONFIG answers a result word and the handler's accepted flag.
    const Reply set = client.send(Request(2, FN_PASSSETCONFIG).text("Mode").text("fast"));
    EXPECT_EQ(set.items.size(), 2u);
    EXPECT_EQ(set.word(0), 0);
    EXPECT_EQ(set.word(1), 1) << "accepted";
    EXPECT_EQ(events().back(), "PASSSETCONFIG:Mode=fast");

    EXPECT_EQ(client.send(Request(3, FN_NOTIFYCONFIG).config({"Level", 21, CONFIG_TEXT, -1, "high"})).word(0), 0);
    // This reads back the item that NOTIFYCONFIG set as Level with number 21.
    const Reply got = client.send(Request(4, FN_PASSGETCONFIG).text("Level"));
    ASSERT_EQ(got.items.size(), 5u);
    EXPECT_EQ(got.word(0), 0);
    EXPECT_EQ(got.word(1), 1);
    EXPECT_EQ(got.text(2), "Level");
    // The record holds little-endian words: the item number 21 first, and 0xFFFF last for the -1
    // value it was sent with.
    EXPECT_EQ(got.data(3), (Bytes{21, 0, 19, 0, 0xFF, 0xFF}));
    EXPECT_EQ(got.text(4), "high");

    // An unknown name is refused with four items, a flag of 0, and a record of zeros except for
    // the last word.
    const Reply unknown = client.send(Request(5, FN_PASSGETCONFIG).text("Nothing"));
    ASSERT_EQ(unknown.items.size(), 4u) << "no text value for a refused item";
    EXPECT_EQ(unknown.word(1), 0);
    EXPECT_EQ(unknown.text(2), "Nothing");
    EXPECT_EQ(unknown.data(3), (Bytes{0, 0, 0, 0, 0xFF, 0xFF}));

    // Five words: the result and four values from the simulated handler.
    const Reply power = client.send(Request(6, FN_GETPOWERSTATE));
    ASSERT_EQ(power.items.size(), 5u);
    EXPECT_EQ(power.word(0), 0);
    EXPECT_EQ(power.word(1), 12000);
    EXPECT_EQ(power.word(2), 11800);
    EXPECT_EQ(power.word(3), 1);
    EXPECT_EQ(power.word(4), 0);

    // BREAK is answered in the same callback and not left pending.
    EXPECT_EQ(client.send(Request(7, FN_BREAK)).word(0), 0);
    EXPECT_FALSE(client.pending);
}

TEST_F(RequestHandling, FunctionsBeforeInitFindTheHandlerNotLocked)
{
    ASSERT_TRUE(startService());
    Session& client = session();
    ASSERT_TRUE(client.open(100, "WORKSHOP1"));
    const Reply version = client.send(Request(1, FN_GETVERSION));
    // Before INIT, GETVERSION is refused with 28 and an empty version text, and the handler is not
    // called.
    EXPECT_EQ(version.word(0), 28);
    EXPECT_EQ(version.text(1), "");
    const Reply power = client.send(Request(2, FN_GETPOWERSTATE));
    EXPECT_EQ(power.word(0), 0);
    // GETPOWERSTATE succeeds, but every value word is 0xFFFF.
    EXPECT_EQ(power.word(1), 0xFFFF);
    EXPECT_EQ(power.word(4), 0xFFFF);
    EXPECT_EQ(client.send(Request(3, FN_END)).word(0), 0) << "END without a lock counts as done";
    EXPECT_EQ(events(), (Strings{"startup:SIM", "unlock"}));
}

// Control-unit functions: answered in the request's callback when the handler
// is done (or fails) within the wait, else pending and answered by a later poll.
TEST_F(RequestHandling, AsynchronousFunctionsAnswerAtOnceOrThroughThePendingPoll)
{
    // what names the case, code is the function and data its input. atOnce tells whether the first
    // callback answers. result, status and error are the three reply words, and resultData is the
    // block expected last.
    struct Case {
        const char* what;
        std::int16_t code;
        Bytes data;
        bool atOnce;
        std::uint16_t result;
        std::uint16_t status;
        std::uint16_t error;
        Bytes resultData;
    };
    const std::string textEcho("echo\0", 5);
    // With the half-second wait, a 150 ms delay is answered at once and an 800 ms delay goes
    // pending. A refusal gives result 30 with status 2, and a later failure gives result 0, status
    // 2 and error 14.
    const Case cases[] = {
        {"done at once", FN_SENDECUTEL, bytesOfText("echo"), true, 0, 0, 0, bytesOfText("echo")},
        {"done within the wait", FN_SENDECUTEL, bytesOfText("delay=150;echo"), true, 0, 0, 0,
         bytesOfText("delay=150;echo")},
        {"done after the wait", FN_SENDECUTEL, bytesOfText("delay=800;echo"), false, 0, 0, 0,
         bytesOfText("delay=800;echo")},
        {"refused at once", FN_SENDECUTEL, bytesOfText("error=21"), true, 30, 2, 0, {}},
        {"failed later", FN_SETECUCOMM, bytesOfText("delay=100;fail=5"), true, 0, 2, 14, {}},
        {"OPEN passes its text with the zero byte", FN_OPEN, bytesOfText("echo"), true, 0, 0, 0,
         bytesOfText(textEcho)},
        {"no data travel for RESET", FN_RESET, {}, true, 0, 0, 0, {}},
        {"a block above 1024 bytes is refused", FN_SENDECUTEL, Bytes(1025, 'x'), true, 41, 2, 0, {}},
    };
    Session& client = owner();
    // Starts at 1 and is incremented before use, so the first case is sent with sequence 2.
    std::uint32_t sequence = 1;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Request request(++sequence, static_cast<std::uint32_t>(each.code));
        // OPEN sends its data as a text item. Other functions send a block only when
        // ifhFunctionData says they carry data, so RESET sends nothing.
        if (each.code == FN_OPEN)
            request.text(std::string(each.data.begin(), each.data.end()));
        else if (ifhFunctionData(each.code) == 1)
            request.block(each.data);
        Reply reply = client.send(request);
        EXPECT_EQ(client.pending, !each.atOnce);
        if (!each.atOnce) {
            // A pending callback brings no reply bytes.
            EXPECT_TRUE(client.bytes.empty());
            // At most 20 polls, each of which is another wait.
            reply = client.pollUntilAnswered();
            EXPECT_FALSE(client.pending);
        }
        EXPECT_EQ(reply.sequence, sequence);
        EXPECT_EQ(reply.command, static_cast<std::uint32_t>(each.code));
        ASSERT_EQ(reply.items.size(), 4u);
        EXPECT_EQ(reply.word(0), each.result);
        EXPECT_EQ(reply.word(1), each.status);
        EXPECT_EQ(reply.word(2), each.error);
        // The fourth item is always a block, empty when there is no result.
        EXPECT_EQ(reply.items[3].first, TM_ITEM_BLOCK);
        EXPECT_EQ(reply.data(3), each.resultData);
    }
    // Five cases call SENDECUTEL, but only four reach the handler.
    EXPECT_EQ(count("SENDECUTEL"), 4u) << "the overlong block never reached the handler";
}

TEST_F(RequestHandling, StatusWaitPausesBetweenCalls)
{
    Session& client = owner();
    // 5000 ms keeps the call running past both the send's wait and the poll's wait.
    client.send(Request(1, FN_SENDECUTEL).block("delay=5000"));
    ASSERT_TRUE(client.pending);
    client.poll();
    EXPECT_TRUE(client.pending);
    // Two half-second waits with 10 ms pauses make about 100 status calls, and the bounds of 20
    // and 120 leave room for slow runs.
    EXPECT_GE(count("GETIFHSTATUS"), 20u);
    EXPECT_LE(count("GETIFHSTATUS"), 120u) << "two waits of half a second with pauses of 10 ms";
}

}
}
