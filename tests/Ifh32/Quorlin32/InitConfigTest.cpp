/*
 * Tests a client handler's INIT and configuration requests against the scripted network library.
 * An INIT with parameter 1 is kept locally. An INIT with parameter 2 sends both texts and, once
 * the connection was lost or renewed, the pass-through items collected by PASSSETCONFIG and
 * NOTIFYCONFIG. The PassThrough fixture sets items and drops the connection through a failing
 * BREAK receive, and carriedItems then takes the INIT request apart to see what travelled. Other
 * cases check retries on a closed connection, error codes, reconnects for a new host, and the
 * record built from a PASSGETCONFIG reply.
 */
#include "RequestFixture.h"

namespace {

using namespace quorlin::test;
namespace fn = ifh;

using InitAndConfig = RequestTest;

// The pass-through items an INIT request carries after its version and texts.
std::vector<ifh::ConfigItem> carriedItems(SentTelegram init)
{
    EXPECT_EQ(init.ids.command, static_cast<std::uint32_t>(fn::FN_INIT));
    EXPECT_EQ(init.ids.sequence, 0u);
    EXPECT_EQ(init.word(), 1);
    init.text(2);
    init.text(9);
    std::vector<ifh::ConfigItem> items;
    ifh::ConfigItem item;
    while (ifh::readConfigItem(init.tm.get(), item))
        items.push_back(item);
    EXPECT_EQ(ifh::tmGetLastError(init.tm.get()), ifh::TM_ERR_NO_ITEM) << "nothing after the items";
    return items;
}

std::vector<std::string> namesOf(const std::vector<ifh::ConfigItem>& items)
{
    std::vector<std::string> names;
    for (const ifh::ConfigItem& item : items)
        names.push_back(item.name);
    return names;
}

class PassThrough : public RequestTest {
protected:
    // Sets one item as text with id 0; the scripted reply's words are the result 0 and the
    // accepted word 1.
    void passSet(const std::string& name, const std::string& value)
    {
        ifh::IfhConfigRecord record = configRecord(name, fn::CONFIG_TEXT);
        ifh::setConfigText(record, value);
        replyWords(fn::FN_PASSSETCONFIG, {0, 1});
        EXPECT_EQ(callWithRecord(fn::FN_PASSSETCONFIG, record), 0);
    }

    // Drops the connection through a failing receive.
    void loseConnection()
    {
        // The BREAK's receive fails with -15; the handler answers 155 and owes its items to the
        // next INIT.
        net_.receiveFails(-15);
        EXPECT_EQ(call(fn::FN_BREAK), 155);
        EXPECT_TRUE(handler_.resendPending());
    }
};

TEST_F(InitAndConfig, InitKeepsItsTextsAndSendsThem)
{
    // The text "XYZ" is later sent as only "X", so the text given with parameter 1 is held to one
    // character; the call with parameter 7 changes neither text.
    EXPECT_EQ(callWithText(fn::FN_INIT, 1, "XYZ"), 0);
    EXPECT_EQ(output_.parameter, 0);
    EXPECT_EQ(sentCount(), 0u) << "the first INIT stays local";
    EXPECT_EQ(callWithText(fn::FN_INIT, 7, "other"), 0);
    EXPECT_EQ(sentCount(), 0u);

    replyWords(fn::FN_INIT, {0});
    // With parameter 2 the INIT goes out, and its second text "ABCDEFGHIJ" is cut to the eight
    // characters "ABCDEFGH".
    EXPECT_EQ(callWithText(fn::FN_INIT, 2, "ABCDEFGHIJ"), 0);
    EXPECT_EQ(output_.parameter, 0);
    SentTelegram sent = lastSent();
    EXPECT_EQ(sent.word(), 1);
    EXPECT_EQ(sent.text(), "X");
    EXPECT_EQ(sent.text(), "ABCDEFGH");
    EXPECT_TRUE(sent.atEnd());

    // Null data with no length clears the first text; an empty string clears the second, so both
    // go out empty.
    EXPECT_EQ(call(fn::FN_INIT, 1, nullptr, 0), 0);
    replyWords(fn::FN_INIT, {0});
    EXPECT_EQ(call(fn::FN_INIT, 2, "", 1), 0);
    sent = lastSent();
    sent.word();
    EXPECT_EQ(sent.text(), "");
    EXPECT_EQ(sent.text(), "");
}

TEST_F(InitAndConfig, InitTriesOnceMoreWhenTheServiceClosedTheConnection)
{
    // ifhError is the handler's result, requests the number of INIT telegrams sent during the
    // second call, and staysConnected whether a network object is left afterwards.
    struct Case {
        const char* name;
        std::function<void(ScriptedNet&)> script;
        std::uint16_t ifhError;
        std::size_t requests;
        bool staysConnected;
    };
    const Bytes ok = replyTelegram(fn::FN_INIT, words({0}));
    // -15 marks a closed connection: one closed send or receive leads to a second INIT, and a
    // second close gives 1 and drops the object. A refused connect gives 146 with nothing sent,
    // silence gives 150 and other send failures 152. Reply words 39 and 38 give 30 (disconnected)
    // and 29 (still connected), and a wrong command or a missing result gives 1.
    const Case cases[] = {
        {"answered", [&](ScriptedNet& net) { net.reply(ok); }, 0, 1, true},
        {"send closed, then answered", [&](ScriptedNet& net) { net.sendResult(-15); net.reply(ok); }, 0, 2, true},
        {"receive closed, then answered", [&](ScriptedNet& net) { net.receiveFails(-15); net.reply(ok); }, 0, 2, true},
        {"closed twice", [](ScriptedNet& net) { net.sendResult(-15); net.receiveFails(-15); }, 1, 2, false},
        {"connect refused", [](ScriptedNet& net) { net.connectResult(-6); }, 146, 0, false},
        {"no answer", [](ScriptedNet&) {}, 150, 1, false},
        {"send failed otherwise", [](ScriptedNet& net) { net.sendResult(-12); }, 152, 1, false},
        {"interface in use", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_INIT, words({39}))); }, 30, 1, false},
        {"wrong version", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_INIT, words({38}))); }, 29, 1, true},
        {"error reply", [](ScriptedNet& net) { net.reply(replyTelegram(0xFFFFFFFF, words({10}))); }, 1, 1, true},
        {"another function", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_END, words({0}))); }, 1, 1, true},
        {"no result", [](ScriptedNet& net) { net.reply(replyTelegram(fn::FN_INIT, words({}))); }, 1, 1, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh start-up, so one case's connection state cannot carry into
        // the next.
        restart("");
        EXPECT_EQ(callWithText(fn::FN_INIT, 1, "A"), 0);
        c.script(net_);
        const std::size_t before = sentCount();
        EXPECT_EQ(callWithText(fn::FN_INIT, 2, "B"), c.ifhError) << c.name;
        const std::vector<Bytes> sent = net_.sent();
        EXPECT_EQ(sent.size() - before, c.requests) << c.name;
        // Every INIT try, retries included, carries sequence 0.
        for (std::size_t i = before; i < sent.size(); ++i)
            EXPECT_EQ(decode(sent[i]).ids.sequence, 0u) << c.name;
        EXPECT_EQ(connected(), c.staysConnected) << c.name;
    }
}

TEST_F(PassThrough, AChangedItemTravelsWithTheInitAfterALostConnection)
{
    // Written in lower case with a hexadecimal value; the carried item later shows the table's
    // spelling and the number 3.
    passSet("ifhtrace", "0x3");
    SentTelegram request = lastSent();
    EXPECT_EQ(request.text(), "ifhtrace");
    EXPECT_EQ(request.text(), "0x3");
    EXPECT_EQ(output_.parameter, 1) << "the accepted word";

    // Without a lost connection, a successful INIT carries nothing.
    EXPECT_TRUE(carriedItems(initOk()).empty()) << "no connection was lost";

    loseConnection();
    const std::vector<ifh::ConfigItem> items = carriedItems(initOk());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "IfhTrace");
    EXPECT_EQ(items[0].id, 10);
    EXPECT_EQ(items[0].type, fn::CONFIG_INT16);
    EXPECT_EQ(items[0].number, 3);
    EXPECT_FALSE(handler_.resendPending());

    EXPECT_TRUE(carriedItems(initOk()).empty()) << "the INIT that was answered took the items over";
}

TEST_F(PassThrough, ItemsTravelInTableOrderWithTheirValues)
{
    // Set out of table order; "Unknown" has no row, so it is not carried, though its request is
    // still sent.
    passSet("SystemTraceIfh", "7");
    passSet("simulationpath", "D:\\SIM");
    passSet("UBATTHANDLING", "-2");
    passSet("Simulation", "010");
    passSet("Unknown", "1");
    EXPECT_EQ(lastSent().text(), "Unknown") << "sent whatever the name";
    loseConnection();
    const std::vector<ifh::ConfigItem> items = carriedItems(initOk());
    // Carried in table order, not in the order they were set.
    EXPECT_EQ(namesOf(items), (std::vector<std::string>{"SimulationPath", "Simulation", "UbattHandling", "SystemTraceIfh"}));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "D:\\SIM");
    // A text item carries the number -1.
    EXPECT_EQ(items[0].number, -1);
    EXPECT_EQ(items[1].number, 8) << "010 is octal";
    EXPECT_EQ(items[2].number, -2);
    EXPECT_EQ(items[3].number, 7);
}

TEST_F(PassThrough, ItemsStayOwedUntilAnInitIsAnsweredWithSuccess)
{
    passSet("IfhTrace", "3");
    loseConnection();

    // The INIT times out with 150, but the items went with it and stay owed.
    EXPECT_EQ(callWithText(fn::FN_INIT, 2, "B"), 150) << "no answer";
    EXPECT_EQ(namesOf(carriedItems(lastSent())), std::vector<std::string>{"IfhTrace"});
    EXPECT_TRUE(handler_.resendPending());

    // Reply word 30 makes the call fail with 21, and the items stay owed again.
    replyWords(fn::FN_INIT, {30});
    EXPECT_EQ(callWithText(fn::FN_INIT, 2, "B"), 21) << "the service's handler failed";
    EXPECT_EQ(namesOf(carriedItems(lastSent())), std::vector<std::string>{"IfhTrace"});
    EXPECT_TRUE(handler_.resendPending());

    EXPECT_EQ(namesOf(carriedItems(initOk())), std::vector<std::string>{"IfhTrace"});
    EXPECT_FALSE(handler_.resendPending());
}

TEST_F(PassThrough, InitReconnectsForANewHostOrALostConnection)
{
    passSet("IfhTrace", "3");
    EXPECT_TRUE(carriedItems(initOk()).empty());

    // The same host named in a different case: no reconnect, so nothing is carried.
    writeIni("RemoteHost=PC1\n");
    EXPECT_TRUE(carriedItems(initOk()).empty()) << "the same host in another case";

    // A new host: object 7 is destroyed, a new one is created and connected to pc2 with a 5000 ms
    // timeout, and the INIT carries the items again.
    writeIni("RemoteHost=pc2\n");
    EXPECT_EQ(namesOf(carriedItems(initOk())), std::vector<std::string>{"IfhTrace"});
    EXPECT_NE(net_.calls().find("destroy 7;create XQUORLIN2;connect pc2 5000;"), std::string::npos) << net_.calls();

    // A failing connected check also renews the connection, this time destroying object 8.
    net_.connectedResult(-16);
    EXPECT_EQ(namesOf(carriedItems(initOk())), std::vector<std::string>{"IfhTrace"});
    EXPECT_NE(net_.calls().find("destroy 8;create XQUORLIN2;connect pc2 5000;"), std::string::npos) << net_.calls();
}

TEST_F(PassThrough, NotifyConfigSendsOnlyThePassThroughItems)
{
    struct Case {
        const char* name;
        ifh::IfhConfigRecord record;
        bool sent;
    };
    // The ids are given explicitly: 10 for the trace rows, 5 for the path, 2 for Port.
    ifh::IfhConfigRecord trace16 = configRecord("IFHTRACE", fn::CONFIG_INT16, 10);
    ifh::setConfigNumber(trace16, 4);
    ifh::IfhConfigRecord trace32 = configRecord("IfhTrace", fn::CONFIG_INT32, 10);
    ifh::setConfigNumber(trace32, 5);
    ifh::IfhConfigRecord path = configRecord("TracePath", fn::CONFIG_TEXT, 5);
    ifh::setConfigText(path, "C:\\TRACE");
    ifh::IfhConfigRecord other = configRecord("Port", fn::CONFIG_INT16, 2);
    // Only records whose name and type match a table row are sent: IFHTRACE as a 16-bit number and
    // TracePath as text, but not IfhTrace as 32-bit or Port, which has no row.
    const Case cases[] = {
        {"the row's type", trace16, true},
        {"another type", trace32, false},
        {"a text row", path, true},
        {"no row", other, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = sentCount();
        // A reply is scripted only for requests expected to go out, so an unexpected send meets an
        // empty queue.
        if (c.sent)
            replyWords(fn::FN_NOTIFYCONFIG, {0});
        EXPECT_EQ(callWithRecord(fn::FN_NOTIFYCONFIG, c.record), 0) << c.name;
        EXPECT_EQ(sentCount(), before + (c.sent ? 1 : 0)) << c.name;
        if (c.sent) {
            SentTelegram request = lastSent();
            const ifh::ConfigItem item = request.configItem();
            EXPECT_EQ(item.name, ifh::configName(c.record));
            EXPECT_EQ(item.id, c.record.id);
            EXPECT_EQ(item.type, c.record.type);
            EXPECT_TRUE(request.atEnd());
        }
    }
    loseConnection();
    const std::vector<ifh::ConfigItem> items = carriedItems(initOk());
    // Only the sent records are owed; the trace keeps 4 because the 32-bit value 5 was not taken.
    EXPECT_EQ(namesOf(items), (std::vector<std::string>{"TracePath", "IfhTrace"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "C:\\TRACE");
    EXPECT_EQ(items[1].number, 4);
}

TEST_F(InitAndConfig, PassGetConfigGivesTheRecordOfTheReply)
{
    // The reply has result 0, the accepted word, then the item.
    const auto answer = [](std::uint16_t accepted, const ifh::ConfigItem& item) {
        return replyTelegram(fn::FN_PASSGETCONFIG, [=](ifh::Telegram* tm) {
            return words({0, accepted})(tm) && ifh::appendConfigItem(tm, item);
        });
    };
    ifh::ConfigItem text{"TracePath", 5, fn::CONFIG_TEXT, -1, "C:\\TRACE"};
    net_.reply(answer(1, text));
    EXPECT_EQ(callWithRecord(fn::FN_PASSGETCONFIG, configRecord("TracePath", 0)), 0);
    EXPECT_EQ(lastSent().text(), "TracePath");
    EXPECT_EQ(output_.parameter, 1);
    ASSERT_EQ(output_.length, sizeof(ifh::IfhConfigRecord));
    ifh::IfhConfigRecord record = ifh::configRecordFrom(output_.data, output_.length);
    EXPECT_EQ(ifh::configName(record), "TracePath");
    EXPECT_EQ(record.id, 5);
    EXPECT_EQ(record.type, fn::CONFIG_TEXT);
    EXPECT_EQ(ifh::configText(record), "C:\\TRACE");

    // Requested with type 0, so the reply's type and value decide the record.
    net_.reply(answer(1, ifh::ConfigItem{"Simulation", 12, fn::CONFIG_INT32, -2, ""}));
    EXPECT_EQ(callWithRecord(fn::FN_PASSGETCONFIG, configRecord("Simulation", 0)), 0);
    record = ifh::configRecordFrom(output_.data, output_.length);
    EXPECT_EQ(ifh::configNumber(record), -2) << "widened with its sign";

    // A reply without the item gives 1, and the output has no parameter and no data.
    net_.reply(replyTelegram(fn::FN_PASSGETCONFIG, words({0, 1})));
    EXPECT_EQ(callWithRecord(fn::FN_PASSGETCONFIG, configRecord("Simulation", 0)), 1) << "item missing";
    EXPECT_EQ(output_.parameter, 0);
    EXPECT_EQ(output_.length, 0);
}

}
