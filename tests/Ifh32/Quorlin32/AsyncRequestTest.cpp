/*
 * Checks how the request handler runs asynchronous IFH functions against a scripted network and a
 * fake clock. A call sends the request, and each FN_GETIFHSTATUS poll waits for the answer within
 * a per-function budget of one-second polls. GETRESULT and GETIFHERROR then read the collected
 * answer without touching the network. The tests cover spent budgets, failed and refused
 * functions, malformed, foreign and stale replies, and synchronous calls made while a function is
 * pending. The fixture's poll() stores the reported status in status_, and open() starts FN_OPEN
 * with the text COM1.
 */
#include "RequestFixture.h"

namespace {

using namespace quorlin::test;
namespace fn = ifh;

// Status words a poll reports: 1 while the answer is awaited and 2 once the function has failed; a
// collected answer reports 0.
constexpr std::int16_t kBusy = 1;
constexpr std::int16_t kFailed = 2;

class AsyncRequests : public RequestTest {
protected:
    // Polls once; the IFH error, the status in status_.
    std::uint16_t poll()
    {
        const std::uint16_t error = call(fn::FN_GETIFHSTATUS);
        status_ = output_.parameter;
        return error;
    }

    void open()
    {
        ASSERT_EQ(callWithText(fn::FN_OPEN, 0, "COM1"), 0);
    }

    // Starts at -1, a value no poll in these tests reports.
    std::int16_t status_ = -1;
};

TEST_F(AsyncRequests, AnUnansweredFunctionEndsWhenItsPollBudgetIsSpent)
{
    struct Case {
        std::int16_t code;
        const char* tcpLines;
        int budget;
    };
    // By default OPEN gets 6 polls, CLOSE 8, and SENDECUTEL and WAITFORINTERFACETEL 65. TCP
    // settings change the budget: TimeoutReceive=0x1F40 (8000) gives OPEN 9, and
    // TimeoutFunction=10000 gives CONTROL 16.
    const Case cases[] = {
        {fn::FN_OPEN, "", 6},
        {fn::FN_SENDECUTEL, "", 65},
        {fn::FN_CLOSE, "", 8},
        {fn::FN_WAITFORINTERFACETEL, "", 65},
        {fn::FN_OPEN, "TimeoutReceive=0x1F40\n", 9},
        {fn::FN_CONTROL, "TimeoutFunction=10000\n", 16},
        {fn::FN_GETPORT, "TimeoutReceive=3000\n", 6},
    };
    for (const Case& c : cases) {
        restart(c.tcpLines);
        const std::uint32_t started = clock_.elapsed();
        ASSERT_EQ(call(c.code), 0);
        EXPECT_EQ(handler_.pollBudget(), c.budget) << fn::ifhFunctionName(c.code);
        int busy = 0;
        // The last poll of the budget is the one that fails, so budget - 1 polls report busy
        // first.
        while (poll() == 0 && status_ == kBusy)
            ++busy;
        EXPECT_EQ(busy, c.budget - 1) << fn::ifhFunctionName(c.code);
        EXPECT_EQ(poll(), 1) << "after the failed poll there is no connection to receive from";
        EXPECT_EQ(status_, kFailed);
        // For OPEN with 6 polls, that is 6000 ms of fake time.
        EXPECT_EQ(clock_.elapsed() - started, static_cast<std::uint32_t>(c.budget) * 1000u) << "one second a poll";
        EXPECT_FALSE(connected());
        // A spent budget drops the connection and marks the request to be sent again.
        EXPECT_TRUE(handler_.resendPending());
    }
}

TEST_F(AsyncRequests, OpenWithDefaultsReportsTimeoutOnTheSixthPoll)
{
    open();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(poll(), 0);
        EXPECT_EQ(status_, kBusy);
    }
    EXPECT_EQ(poll(), 150);
    EXPECT_EQ(status_, kFailed);
    EXPECT_FALSE(connected());
    // The network log shows the OPEN request sent, followed by one receive with a 1000 ms wait per
    // poll.
    EXPECT_NE(net_.calls().find("send 33;receive 1000;receive 1000;"), std::string::npos) << net_.calls();
}

TEST_F(AsyncRequests, TheAnswerIsCollectedOnceAndReadLocally)
{
    open();
    EXPECT_EQ(poll(), 0);
    EXPECT_EQ(status_, kBusy);
    // Queues an answer to OPEN with result 0, status 0, error 0 and data {1, 2, 3}.
    replyStatus(fn::FN_OPEN, 0, 0, 0, {1, 2, 3});
    EXPECT_EQ(poll(), 0);
    EXPECT_EQ(status_, 0);
    // Once collected, the answer is reported from storage and no further network call is made.
    const std::size_t receives = net_.calls().size();
    EXPECT_EQ(poll(), 0) << "collected answers are not received again";
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(net_.calls().size(), receives);

    EXPECT_EQ(call(fn::FN_GETRESULT), 0);
    EXPECT_EQ(outputBytes(), (Bytes{1, 2, 3}));
    EXPECT_EQ(call(fn::FN_GETIFHERROR), 0);
    EXPECT_EQ(output_.parameter, 0);

    // Any next function discards the answer, so GETRESULT returns 1 again, as it does before any
    // answer.
    EXPECT_EQ(call(fn::FN_CLOSE), 0) << "the next function clears the answer";
    EXPECT_EQ(call(fn::FN_GETRESULT), 1);
}

TEST_F(AsyncRequests, FailedAnswersAndWhatGetResultAndGetIfhErrorMakeOfThem)
{
    struct Case {
        const char* name;
        std::uint16_t result;
        std::uint16_t status;
        std::uint16_t error;
        std::uint16_t pollError;
        std::int16_t ifhErrorWord;
        std::uint16_t resultError;
    };
    // A nonzero result is reported by the poll itself as 21. A nonzero error with result 0 leaves
    // the poll at 0 and shows only through GETIFHERROR: 30 comes back as 21, and 5 comes back
    // unchanged.
    const Case cases[] = {
        {"handler refused", 30, 2, 0, 21, 21, 21},
        {"function failed", 0, 2, 30, 0, 21, 0},
        {"error below 10", 0, 2, 5, 0, 5, 0},
    };
    for (const Case& c : cases) {
        open();
        replyStatus(fn::FN_OPEN, c.result, c.status, c.error, {9});
        EXPECT_EQ(poll(), c.pollError) << c.name;
        EXPECT_EQ(status_, kFailed) << c.name;
        EXPECT_EQ(call(fn::FN_GETIFHERROR), 0) << c.name;
        EXPECT_EQ(output_.parameter, c.ifhErrorWord) << c.name;
        EXPECT_EQ(call(fn::FN_GETRESULT), c.resultError) << c.name;
        EXPECT_EQ(output_.length, 0) << c.name;
    }
}

TEST_F(AsyncRequests, ARefusedFunctionFailsAtOnceAndKeepsTheConnection)
{
    const Bytes big(1025, 0x41);
    const std::string com1 = "COM1";
    struct Case {
        const char* name;
        std::int16_t code;
        const void* data;
        std::uint16_t length;
    };
    // Each case is refused before anything is sent: a block over 1024 bytes, a length with a null
    // pointer, or text whose zero byte does not fall within the given length.
    const Case cases[] = {
        {"block above 1024 bytes", fn::FN_SENDECUTEL, big.data(), 1025},
        {"length without a block", fn::FN_SETPORT, nullptr, 3},
        {"text without its zero byte", fn::FN_OPEN, com1.data(), 4},
        {"length without a text", fn::FN_OPEN, nullptr, 5},
    };
    for (const Case& c : cases) {
        // First after INIT, and after a function whose answer is still awaited.
        for (const bool afterPending : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (afterPending ? ", after a pending function" : ", first after INIT"));
            restartInitialised();
            if (afterPending)
                open();
            const std::size_t sent = sentCount();
            const std::string calls = net_.calls();
            const std::uint32_t started = clock_.elapsed();

            // The refusal 32 comes back from the call, then from each poll, from GETIFHERROR and
            // from GETRESULT, and nothing replaces it.
            EXPECT_EQ(call(c.code, 0, c.data, c.length), 32);
            EXPECT_EQ(poll(), 32);
            EXPECT_EQ(status_, kFailed);
            EXPECT_EQ(call(fn::FN_GETIFHERROR), 0);
            EXPECT_EQ(output_.parameter, 32);
            EXPECT_EQ(call(fn::FN_GETRESULT), 32);
            EXPECT_EQ(output_.length, 0);
            EXPECT_EQ(poll(), 32) << "the refusal stays the answer";
            EXPECT_EQ(status_, kFailed);

            // Whether or not a function was already pending, nothing was sent, received or waited
            // for, the connection stays, and nothing is queued to resend.
            EXPECT_EQ(sentCount(), sent);
            EXPECT_EQ(net_.calls(), calls) << "no poll waited on the network";
            EXPECT_EQ(clock_.elapsed(), started);
            EXPECT_TRUE(connected());
            EXPECT_FALSE(handler_.resendPending());
        }
    }
}

TEST_F(AsyncRequests, BeforeAnyAnswer)
{
    // With no answer yet, GETRESULT returns 1 with null, empty output, and GETIFHERROR reports no
    // error.
    EXPECT_EQ(call(fn::FN_GETRESULT), 1);
    EXPECT_EQ(output_.length, 0);
    EXPECT_EQ(output_.data, nullptr);
    EXPECT_EQ(call(fn::FN_GETIFHERROR), 0);
    EXPECT_EQ(output_.parameter, 0);
}

TEST_F(AsyncRequests, PollFailures)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedNet&)> script;
        std::uint16_t ifhError;
        std::int16_t status;
        bool staysConnected;
        bool resend;
    };
    // A valid OPEN answer for the answer-ahead case. net.reply's second argument shifts the
    // reply's sequence: 1 puts it ahead of the pending request, and -1, used further down, puts it
    // behind.
    const Bytes answer = replyTelegram(fn::FN_OPEN, [](ifh::Telegram* tm) {
        return words({0, 0, 0})(tm) && ifh::appendBlock(tm, nullptr, 0);
    });
    // A failed receive, an unparsable reply or a reply ahead of sequence drops the connection. A
    // reply for another function or with another header value leaves OPEN busy. A matching reply
    // that is malformed, an error reply, a busy status or over 1024 bytes fails OPEN but keeps the
    // connection. Only the failed receive queues a resend.
    const Case cases[] = {
        {"receive fails", [](ScriptedNet& net) { net.receiveFails(-15); }, 155, kFailed, false, true},
        {"unparsable", [](ScriptedNet& net) { net.arrive(Bytes(30, 0)); }, 1, kFailed, false, false},
        {"answer ahead", [&](ScriptedNet& net) { net.reply(answer, 1); }, 31, kFailed, false, false},
        {"another function", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_CLOSE, words({0, 0, 0}))); }, 1, kBusy, true, false},
        {"value not 256", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_OPEN, words({0, 0, 0}), 1)); }, 1, kBusy, true, false},
        {"items missing", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_OPEN, words({0, 0, 0}))); }, 1, kFailed, true, false},
        {"no result", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_OPEN, words({}))); }, 1, kFailed, true, false},
        {"error reply", [](ScriptedNet& net) { net.reply(replyTelegram(0xFFFFFFFF, words({10}))); }, 1, kFailed, true, false},
        {"busy is no answer", [](ScriptedNet& net) {
             net.reply(replyTelegram(fn::FN_OPEN, [](ifh::Telegram* tm) { return words({0, 1, 0})(tm) && ifh::appendBlock(tm, nullptr, 0); }));
         }, 1, kFailed, true, false},
        {"result above 1024 bytes", [](ScriptedNet& net) {
             const Bytes data(1025, 7);
             net.reply(replyTelegram(fn::FN_OPEN, [&](ifh::Telegram* tm) { return words({0, 0, 0})(tm) && ifh::appendBlock(tm, data.data(), 1025); }));
         }, 1, kFailed, true, false},
    };
    for (const Case& c : cases) {
        restartInitialised();
        open();
        c.script(net_);
        EXPECT_EQ(poll(), c.ifhError) << c.name;
        EXPECT_EQ(status_, c.status) << c.name;
        EXPECT_EQ(connected(), c.staysConnected) << c.name;
        EXPECT_EQ(handler_.resendPending(), c.resend) << c.name;
    }
}

TEST_F(AsyncRequests, AForeignReplyLeavesThePollOpenForTheAnswer)
{
    open();
    net_.reply(replyTelegram(fn::FN_CLOSE, words({0, 0, 0})));
    // The foreign CLOSE reply makes this poll return 1, but OPEN stays pending, so the next poll
    // still collects its answer.
    EXPECT_EQ(poll(), 1);
    replyStatus(fn::FN_OPEN, 0, 0, 0, {5});
    EXPECT_EQ(poll(), 0);
    EXPECT_EQ(status_, 0);
}

TEST_F(AsyncRequests, StaleRepliesCannotKeepAPollBeyondItsSecond)
{
    initOk();
    open();
    // The reply marked -1 is stale and is skipped within the same poll; the following answer is
    // the one kept.
    replyStatus(fn::FN_OPEN, 0, 0, 0, {1}, -1);
    replyStatus(fn::FN_OPEN, 0, 0, 0, {2});
    EXPECT_EQ(poll(), 0) << "a stale reply, then the answer within the second";
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(call(fn::FN_GETRESULT), 0);
    EXPECT_EQ(outputBytes(), Bytes{2});

    open();
    const int budget = handler_.pollBudget();
    // Stale replies keep arriving. Each poll still ends within 1200 ms of fake time and stays busy
    // until the budget runs out.
    net_.reply(replyTelegram(fn::FN_OPEN, words({0, 0, 0})), -1, 1000000, 300);
    for (int i = 1; i < budget; ++i) {
        const std::uint32_t before = clock_.elapsed();
        EXPECT_EQ(poll(), 0);
        EXPECT_EQ(status_, kBusy);
        EXPECT_LE(clock_.elapsed() - before, 1200u);
    }
    EXPECT_EQ(poll(), 150) << "the stale run uses up the budget like silence does";
    EXPECT_EQ(status_, kFailed);
    EXPECT_FALSE(connected());
}

TEST_F(AsyncRequests, ASynchronousCallDuringAPendingFunction)
{
    open();
    EXPECT_EQ(poll(), 0);
    EXPECT_EQ(status_, kBusy);
    // The answer to OPEN arrives while GETVERSION waits: it is a reply to an earlier request.
    replyStatus(fn::FN_OPEN, 0, 0, 0, {1}, -1);
    // The synchronous call consumes the stale OPEN answer, so it never reaches a later poll.
    net_.reply(replyTelegram(fn::FN_GETVERSION, [](ifh::Telegram* tm) { return ifh::appendWord(tm, 0) && ifh::appendText(tm, "V"); }));
    EXPECT_EQ(call(fn::FN_GETVERSION), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(output_.data), "V");
    EXPECT_EQ(handler_.pollBudget(), 0) << "a synchronous request leaves no budget";
    EXPECT_EQ(poll(), 150) << "the next silent poll ends the pending function";
    EXPECT_EQ(status_, kFailed);
    EXPECT_FALSE(connected());
}

TEST_F(AsyncRequests, ASynchronousCallLeavesACollectedAnswerAlone)
{
    open();
    replyStatus(fn::FN_OPEN, 0, 0, 0, {4, 2});
    EXPECT_EQ(poll(), 0);
    // BREAK runs synchronously here, and the answer already collected for OPEN survives it, unlike
    // after the CLOSE in the earlier test.
    replyWords(fn::FN_BREAK, {0});
    EXPECT_EQ(call(fn::FN_BREAK), 0);
    EXPECT_EQ(poll(), 0);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(call(fn::FN_GETRESULT), 0);
    EXPECT_EQ(outputBytes(), (Bytes{4, 2}));
}

TEST_F(AsyncRequests, RequestItemsOfTheControlUnitFunctions)
{
    // Text data goes out as a text item and data as a block item of up to 1024 bytes. SETPORT with
    // a null pointer and length 0 sends an empty block, CLOSE sends nothing even when data is
    // passed, and OPEN with no text sends an empty text.
    open();
    SentTelegram sent = lastSent();
    EXPECT_EQ(sent.text(), "COM1");
    EXPECT_TRUE(sent.atEnd());

    const Bytes data(1024, 0x55);
    ASSERT_EQ(call(fn::FN_SENDECUTEL, 0, data.data(), 1024), 0);
    sent = lastSent();
    EXPECT_EQ(sent.block(), data);
    EXPECT_TRUE(sent.atEnd());

    ASSERT_EQ(call(fn::FN_SETPORT, 0, nullptr, 0), 0);
    sent = lastSent();
    EXPECT_EQ(sent.block(), Bytes{}) << "an empty block";

    ASSERT_EQ(call(fn::FN_CLOSE, 0, data.data(), 1024), 0);
    EXPECT_TRUE(lastSent().atEnd()) << "a function without data sends none";

    ASSERT_EQ(call(fn::FN_OPEN, 0, nullptr, 0), 0);
    EXPECT_EQ(lastSent().text(), "");
}

}
