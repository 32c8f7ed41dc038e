/*
 * Drives the remote handler's synchronous requests through the RequestTest fixture against a
 * scripted network. Each test queues replies on net_ before it issues call(), then checks the
 * returned error, the telegram sent last, the output area, and whether the connection and a
 * pending resend remain. The scripted network records every call it sees as text in net_.calls(),
 * so a test can check the order of start-up, connect, send and receive. When nothing is queued the
 * call sees no reply, and the tests expect 150.
 */
#include "RequestFixture.h"

#include <fstream>
#include <sstream>

namespace {

using namespace quorlin::test;
namespace fn = ifh;

using SyncRequests = RequestTest;

// Answers a synchronous request with success and whatever the function reads.
void answerOk(ScriptedNet& net, std::int16_t code)
{
    // GETVERSION's reply must carry a text after the result word, or the request fails (see the
    // "text missing" case); the other functions used here need only the result word 0.
    if (code == ifh::FN_GETVERSION)
        net.reply(replyTelegram(code, [](ifh::Telegram* tm) { return ifh::appendWord(tm, 0) && ifh::appendText(tm, "V"); }));
    else
        net.reply(replyTelegram(static_cast<std::uint32_t>(code), words({0})));
}

TEST_F(SyncRequests, TheFirstRequestConnectsAndTheConnectionStands)
{
    EXPECT_FALSE(connected()) << "start-up connects nothing";
    answerOk(net_, fn::FN_BREAK);
    EXPECT_EQ(call(fn::FN_BREAK), 0);
    answerOk(net_, fn::FN_END);
    EXPECT_EQ(call(fn::FN_END), 0);
    // The connect happens inside the first call, not at start-up. Each request then sends a
    // 22-byte telegram and waits up to 5000 ms, and the second request reuses the connection
    // without a second connect.
    EXPECT_EQ(net_.calls(), "startup 512 TCP;create XQUORLIN2;connect pc1 5000;trace ITL BREAK;send 22;receive 5000;"
                            "trace ITL END;send 22;receive 5000;");
    EXPECT_TRUE(connected());
    EXPECT_FALSE(handler_.resendPending());
}

TEST_F(SyncRequests, RequestsCountFromZeroAndEveryInitStartsAgain)
{
    struct Step {
        std::int16_t code;
        std::int16_t parameter;
        std::uint32_t sequence;
    };
    const Step steps[] = {
        {fn::FN_GETVERSION, 0, 0}, {fn::FN_BREAK, 0, 1}, {fn::FN_INIT, 2, 0},      {fn::FN_GETVERSION, 0, 1},
        {fn::FN_OPEN, 0, 2},       {fn::FN_SENDECUTEL, 0, 3}, {fn::FN_INIT, 2, 0}, {fn::FN_END, 0, 1},
    };
    for (const Step& step : steps) {
        // Codes from FN_OPEN upward are treated as asynchronous here: call() returns 0 without
        // reading a reply, so nothing is queued for them.
        const bool asynchronous = step.code >= fn::FN_OPEN;
        if (!asynchronous)
            answerOk(net_, step.code);
        EXPECT_EQ(call(step.code, step.parameter), 0) << fn::ifhFunctionName(step.code);
        const SentTelegram sent = lastSent();
        // The counter restarts at INIT, and INIT itself is sent with 0, so the next request gets
        // 1: GETVERSION 0, BREAK 1, INIT 0, GETVERSION 1, OPEN 2, SENDECUTEL 3, INIT 0, END 1.
        EXPECT_EQ(sent.ids.sequence, step.sequence) << fn::ifhFunctionName(step.code);
        EXPECT_EQ(sent.ids.command, static_cast<std::uint32_t>(step.code));
        // Every request carries 256 in the value field; a reply with any other value gives 1 (see
        // "value not 256" in the next test).
        EXPECT_EQ(sent.ids.value, 256u);
    }
}

TEST_F(SyncRequests, RepliesAreMatchedToTheirRequest)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedNet&)> script;
        std::uint16_t ifhError;
        bool staysConnected;
        bool resend;
    };
    const Bytes ok = replyTelegram(fn::FN_BREAK, words({0}));
    // A reply behind the request's sequence is skipped and the receive repeats. A reply ahead of
    // it, an unreadable one, a failed receive or a time-out drop the connection, and only the last
    // two also leave a resend pending. A reply for another function, one with a wrong value, one
    // with the error command 0xFFFFFFFF, or one without a result word keeps the connection but
    // gives 1, and a non-zero result word (30) becomes 21.
    const Case cases[] = {
        {"own reply", [&](ScriptedNet& net) { net.reply(ok); }, 0, true, false},
        {"stale replies first", [&](ScriptedNet& net) { net.reply(ok, -1, 3); net.reply(ok); }, 0, true, false},
        {"reply ahead", [&](ScriptedNet& net) { net.reply(ok, 1); }, 31, false, false},
        {"unparsable", [&](ScriptedNet& net) { net.arrive(Bytes(21, 0)); }, 1, false, false},
        {"receive fails", [](ScriptedNet& net) { net.receiveFails(-15); }, 155, false, true},
        {"nothing arrives", [](ScriptedNet&) {}, 150, false, true},
        {"another function", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_END, words({0}))); }, 1, true, false},
        {"value not 256", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_BREAK, words({0}), 257)); }, 1, true, false},
        {"error reply", [](ScriptedNet& net) { net.reply(replyTelegram(0xFFFFFFFF, words({10}))); }, 1, true, false},
        {"no result", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_BREAK, words({}))); }, 1, true, false},
        {"result of the handler", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_BREAK, words({30}))); }, 21, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a freshly initialised handler, so a dropped connection or a
        // pending resend does not carry into the next case.
        restartInitialised();
        c.script(net_);
        EXPECT_EQ(call(fn::FN_BREAK), c.ifhError) << c.name;
        EXPECT_EQ(connected(), c.staysConnected) << c.name;
        EXPECT_EQ(handler_.resendPending(), c.resend) << c.name;
    }
}

TEST_F(SyncRequests, ARunOfStaleRepliesEndsAtTheReceiveTimeout)
{
    initOk();
    const std::uint32_t started = clock_.elapsed();
    // Stale replies keep arriving every 300 ms, so each receive is given only what is left of the
    // 5000 ms budget: 5000, 4700, 4400 and so on. The call ends with 150 after 17 steps of 300 ms,
    // 5100 ms in all, and it drops the connection just as a plain time-out does.
    net_.reply(replyTelegram(fn::FN_BREAK, words({0})), -1, 1000000, 300);
    EXPECT_EQ(call(fn::FN_BREAK), 150);
    EXPECT_EQ(clock_.elapsed() - started, 5100u) << "the receive that began last ends after the time-out";
    EXPECT_FALSE(connected());
    EXPECT_TRUE(handler_.resendPending());
    EXPECT_NE(net_.calls().find("receive 5000;receive 4700;receive 4400;"), std::string::npos) << net_.calls();
}

TEST_F(SyncRequests, GetVersionGivesTheTextOrAnEmptyOne)
{
    const auto version = [](const char* text) {
        return replyTelegram(fn::FN_GETVERSION, [text](ifh::Telegram* tm) {
            return ifh::appendWord(tm, 0) && ifh::appendText(tm, text);
        });
    };
    net_.reply(version("REMOTE 2.1"));
    EXPECT_EQ(call(fn::FN_GETVERSION), 0);
    // The request asks for at most 81 bytes: 80 characters and the terminating zero.
    EXPECT_EQ(lastSent().word(), 81) << "the longest text taken";
    EXPECT_EQ(output_.parameter, 0);
    // The length counts the zero byte, so the 10 characters of "REMOTE 2.1" plus one give 11.
    EXPECT_EQ(output_.length, 11);
    EXPECT_STREQ(reinterpret_cast<const char*>(output_.data), "REMOTE 2.1");

    net_.reply(version(std::string(100, 'v').c_str()));
    EXPECT_EQ(call(fn::FN_GETVERSION), 0);
    EXPECT_EQ(output_.length, 81) << "cut to 80 characters and the zero byte";

    struct Case {
        const char* name;
        Bytes reply;
        std::uint16_t ifhError;
    };
    const Case failures[] = {
        {"result not 0", replyTelegram(fn::FN_GETVERSION, words({30})), 21},
        {"text missing", replyTelegram(fn::FN_GETVERSION, words({0})), 1},
    };
    for (const Case& c : failures) {
        net_.reply(c.reply);
        EXPECT_EQ(call(fn::FN_GETVERSION), c.ifhError) << c.name;
        // Every failure still sets the output, to an empty text of length 1, so the version from
        // the earlier successful call does not remain.
        EXPECT_EQ(output_.parameter, 0);
        EXPECT_EQ(output_.length, 1) << c.name;
        EXPECT_STREQ(reinterpret_cast<const char*>(output_.data), "");
    }
    EXPECT_EQ(call(fn::FN_GETVERSION), 150) << "nothing arrives";
    EXPECT_EQ(output_.length, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(output_.data), "");
}

TEST_F(SyncRequests, GetPowerStateGivesFourWordsOrFourMinusOnes)
{
    net_.reply(replyTelegram(fn::FN_GETPOWERSTATE, words({0, 1, 2, 0xFFFE, 4})));
    EXPECT_EQ(call(fn::FN_GETPOWERSTATE), 0);
    // The result word 0 is not part of the output. The four words that follow come back as signed
    // values, so 0xFFFE reads as -2, and the parameter is 1.
    EXPECT_EQ(outputWords(), (std::vector<std::int16_t>{1, 2, -2, 4}));
    EXPECT_EQ(output_.parameter, 1);

    struct Case {
        const char* name;
        std::function<void(ScriptedNet&)> script;
        std::uint16_t ifhError;
    };
    const Case failures[] = {
        {"result not 0", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_GETPOWERSTATE, words({30, 1, 2, 3, 4}))); }, 21},
        {"two words only", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_GETPOWERSTATE, words({0, 1, 2}))); }, 1},
        {"nothing arrives", [](ScriptedNet&) {}, 150},
        {"no connection", [](ScriptedNet& net) { net.connectResult(-6); }, 146},
    };
    for (const Case& c : failures) {
        c.script(net_);
        EXPECT_EQ(call(fn::FN_GETPOWERSTATE), c.ifhError) << c.name;
        // Every failure, including a connect failure before anything is sent, fills all four words
        // with -1.
        EXPECT_EQ(outputWords(), (std::vector<std::int16_t>{-1, -1, -1, -1})) << c.name;
    }
}

TEST_F(SyncRequests, ConnectAndSendFailuresDropTheConnectionAndAskForResending)
{
    net_.connectResult(-6);
    EXPECT_EQ(call(fn::FN_BREAK), 146);
    EXPECT_FALSE(connected());
    EXPECT_TRUE(handler_.resendPending());
    // A failed connect destroys the socket it had created before the call returns 146, and no
    // telegram is sent.
    EXPECT_NE(net_.calls().find("create XQUORLIN2;connect pc1 5000;destroy 7;"), std::string::npos) << net_.calls();
    EXPECT_EQ(sentCount(), 0u);

    restart("");
    // A failed send gives 152 and, like the failed connect, drops the connection and leaves a
    // resend pending.
    net_.sendResult(-12);
    EXPECT_EQ(call(fn::FN_END), 152);
    EXPECT_FALSE(connected());
    EXPECT_TRUE(handler_.resendPending());

    replyWords(fn::FN_BREAK, {0});
    EXPECT_EQ(call(fn::FN_BREAK), 0) << "the next request connects anew";
    EXPECT_TRUE(connected());
}

TEST_F(SyncRequests, TelegramsGoToTheCommunicationTrace)
{
    // Ifhtrace=2 together with TracePath makes the handler write ifh.trc into the runtime folder;
    // the test reads the file only after shutdown.
    runtime_.writeIni("[Configuration]\nNetworkProtocol=TCP\nIfhtrace=2\nTracePath=" + runtime_.path().string()
                      + "\n[TCP]\nRemoteHost=pc1\n");
    ASSERT_EQ(handler_.startup(ini_.c_str()), 0);
    replyWords(fn::FN_BREAK, {0});
    EXPECT_EQ(call(fn::FN_BREAK), 0);
    handler_.shutdown();
    std::ifstream in(runtime_.path() / "ifh.trc");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("REMOTE    BREAK (0)\nREMOTE     INPUT: --\n"), std::string::npos) << text.str();
    // The two bytes after the first two hold the telegram length, low byte first: 16 00 is the
    // 22-byte request and 1E 00 the 30-byte reply.
    EXPECT_NE(text.str().find("  C -> S: 54 4D 16 00 "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("  S -> C: 54 4D 1E 00 "), std::string::npos) << text.str();
}

}
