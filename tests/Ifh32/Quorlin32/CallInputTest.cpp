/*
 * Checks that input the service would cut is refused locally, and that input at the largest
 * accepted sizes is sent whole. The RequestTest fixture supplies call, the config record helpers
 * and replyWords to script an answer; lastSent, sentCount and connected read back what reached the
 * network. Every refusal must return 32 with an empty output, and the refusing test ends by
 * proving that nothing was sent and no connection was made.
 */
#include "RequestFixture.h"

namespace {

using namespace quorlin::test;
namespace fn = ifh;

using CallInput = RequestTest;

TEST_F(CallInput, DataTheServiceWouldCutIsRefusedBeforeAnythingIsSent)
{
    // One byte over the 1024-byte limit shared by the block, text and record cases.
    const Bytes big(1025, 0x41);
    const std::string com1 = "COM1";
    // Name and value fields filled to their last byte leave no room for the terminating zero, so
    // neither can be read as text.
    ifh::IfhConfigRecord longName = configRecord("", fn::CONFIG_TEXT);
    std::fill(std::begin(longName.name), std::end(longName.name), 'N');
    ifh::IfhConfigRecord longValue = configRecord("TracePath", fn::CONFIG_TEXT);
    std::fill(std::begin(longValue.value), std::end(longValue.value), 'V');
    // Used with shortened lengths below: 30 stops before the type and 38 falls inside the number,
    // while 40 holds it whole in the next test.
    ifh::IfhConfigRecord number = configRecord("Simulation", fn::CONFIG_INT32, 12);

    struct Case {
        const char* name;
        std::int16_t code;
        std::int16_t parameter;
        const void* data;
        std::uint16_t length;
    };
    // Each case pairs a function code with input it cannot accept; the parameter matters only for
    // INIT, where 2 with a length but no data is refused.
    const Case cases[] = {
        {"block above 1024 bytes", fn::FN_SENDECUTEL, 0, big.data(), 1025},
        {"length without a block", fn::FN_SENDECUTEL, 0, nullptr, 3},
        {"text above 1024 bytes", fn::FN_OPEN, 0, big.data(), 1025},
        {"text without its zero byte", fn::FN_OPEN, 0, com1.data(), 4},
        {"length without a text", fn::FN_OPEN, 0, nullptr, 5},
        {"INIT text length without data", fn::FN_INIT, 2, nullptr, 5},
        {"name without its zero byte", fn::FN_PASSSETCONFIG, 0, &longName, sizeof longName},
        {"value without its zero byte", fn::FN_PASSSETCONFIG, 0, &longValue, sizeof longValue},
        {"record cut within its name", fn::FN_PASSSETCONFIG, 0, "TracePath", 4},
        {"name to get without its zero byte", fn::FN_PASSGETCONFIG, 0, &longName, sizeof longName},
        {"record without data", fn::FN_PASSGETCONFIG, 0, nullptr, 0},
        {"notification without its type", fn::FN_NOTIFYCONFIG, 0, &number, 30},
        {"notification cut within its number", fn::FN_NOTIFYCONFIG, 0, &number, 38},
        {"text notification without its zero byte", fn::FN_NOTIFYCONFIG, 0, &longValue, sizeof longValue},
        {"record above 1024 bytes", fn::FN_NOTIFYCONFIG, 0, big.data(), 1025},
    };
    // The case name goes into every failure message, so a failing entry can be told apart from the
    // others.
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.code, c.parameter, c.data, c.length), 32) << c.name;
        EXPECT_EQ(output_.length, 0) << c.name;
    }
    // Refusal happens before any connection: nothing was sent and connected() is still false.
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_FALSE(connected()) << "nothing was even connected";
}

TEST_F(CallInput, DataThatFitsGoesOut)
{
    ifh::IfhConfigRecord number = configRecord("Simulation", fn::CONFIG_INT32, 12);
    ifh::setConfigNumber(number, 1);
    // Scripts the answer word before the call, so the request completes with 0.
    replyWords(fn::FN_NOTIFYCONFIG, {0});
    // Length 40 holds the whole number, where 38 in the refusing test was cut.
    EXPECT_EQ(call(fn::FN_NOTIFYCONFIG, 0, &number, 40), 0) << "a record as long as its number";
    EXPECT_EQ(lastSent().configItem().number, 1);

    const std::string value(255, 'v');
    // A 31-character name and a 255-character value go out whole; each text() call reads the next
    // text of the telegram, first the name, then the value.
    ifh::IfhConfigRecord longest = configRecord(std::string(31, 'n'), fn::CONFIG_TEXT);
    ifh::setConfigText(longest, value);
    replyWords(fn::FN_PASSSETCONFIG, {0, 0});
    EXPECT_EQ(callWithRecord(fn::FN_PASSSETCONFIG, longest), 0);
    SentTelegram sent = lastSent();
    EXPECT_EQ(sent.text(), std::string(31, 'n'));
    EXPECT_EQ(sent.text(), value);
    EXPECT_EQ(output_.parameter, 0) << "not accepted";

    // 1023 characters plus the zero byte fill the 1024-byte limit exactly.
    std::string text(1023, 't');
    EXPECT_EQ(callWithText(fn::FN_OPEN, 0, text), 0);
    EXPECT_EQ(lastSent().text(), text);
}

}
