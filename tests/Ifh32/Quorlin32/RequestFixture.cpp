/*
 * Helpers for the request tests. SentTelegram reads a captured telegram item by item, words and
 * configRecord build reply items and input records, and RequestTest drives the ClientHandler.
 * SetUp hooks the scripted clock into the fake library before the handler starts, so every receive
 * moves the clock. Each call goes through handler_.call with output_ as the shared output message,
 * and the reply helpers queue answers on net_ before the call that sends the request.
 */
#include "RequestFixture.h"

namespace quorlin::test {

std::uint16_t SentTelegram::word()
{
    // 0xBAD stands out when the read fails, next to the failed expectation.
    std::uint16_t value = 0xBAD;
    EXPECT_TRUE(ifh::readWord(tm.get(), value));
    return value;
}

std::string SentTelegram::text(std::uint16_t maxBytes)
{
    std::string value;
    EXPECT_TRUE(ifh::readText(tm.get(), value, maxBytes));
    return value;
}

Bytes SentTelegram::block()
{
    Bytes data;
    EXPECT_TRUE(ifh::readBlock(tm.get(), data, 2048));
    return data;
}

ifh::ConfigItem SentTelegram::configItem()
{
    ifh::ConfigItem item;
    EXPECT_TRUE(ifh::readConfigItem(tm.get(), item));
    return item;
}

bool SentTelegram::atEnd()
{
    // Counts as the end only when the next-item query fails with TM_ERR_NO_ITEM; any other failure
    // counts as not at the end.
    return !ifh::tmGetNextItem(tm.get(), nullptr, nullptr, nullptr, nullptr)
        && ifh::tmGetLastError(tm.get()) == ifh::TM_ERR_NO_ITEM;
}

SentTelegram decode(const Bytes& bytes)
{
    SentTelegram sent;
    // tmParse fills the header ids; a null telegram fails the test here.
    sent.tm.reset(ifh::tmParse(static_cast<std::uint16_t>(bytes.size()), bytes.data(), &sent.ids));
    EXPECT_NE(sent.tm, nullptr);
    return sent;
}

std::function<bool(ifh::Telegram*)> words(std::initializer_list<std::uint16_t> values)
{
    // Copied into a vector because the initializer_list's array ends with this call while the
    // closure lives on.
    const std::vector<std::uint16_t> list(values);
    return [list](ifh::Telegram* tm) {
        for (std::uint16_t value : list) {
            // Stops at the first word that does not fit and reports false, which replyTelegram
            // turns into an exception.
            if (!ifh::appendWord(tm, value))
                return false;
        }
        return true;
    };
}

ifh::IfhConfigRecord configRecord(const std::string& name, std::int16_t type, std::int16_t id)
{
    ifh::IfhConfigRecord record{};
    ifh::setConfigName(record, name);
    record.type = type;
    record.id = id;
    return record;
}

void RequestTest::SetUp()
{
    // Set before start-up, so receives during start-up already move the clock.
    net_.clockHook(ScriptedClock::advance);
    writeIni("");
    ASSERT_EQ(handler_.startup(ini_.c_str()), 0);
}

void RequestTest::writeIni(const std::string& tcpLines)
{
    // RemoteHost=pc1 is added only when the lines name no host, so a test can replace it.
    const bool hasHost = tcpLines.find("RemoteHost=") != std::string::npos;
    ini_ = runtime_.writeIni("[Configuration]\nNetworkProtocol=TCP\nTracePath=" + runtime_.path().string()
                             + "\n[TCP]\n" + (hasHost ? "" : "RemoteHost=pc1\n") + tcpLines);
}

void RequestTest::restart(const std::string& tcpLines)
{
    writeIni(tcpLines);
    ASSERT_EQ(handler_.startup(ini_.c_str()), 0);
}

void RequestTest::restartInitialised()
{
    restart("");
    initOk();
    ASSERT_FALSE(handler_.resendPending());
}

std::uint16_t RequestTest::call(std::int16_t code, std::int16_t parameter, const void* data, std::uint16_t length)
{
    const ifh::IfhMessage input{code, parameter, length, static_cast<const std::uint8_t*>(data)};
    return handler_.call(&input, &output_);
}

std::uint16_t RequestTest::callWithText(std::int16_t code, std::int16_t parameter, const std::string& text)
{
    // The length counts the zero byte, so "AB" goes as 3 bytes.
    return call(code, parameter, text.c_str(), static_cast<std::uint16_t>(text.size() + 1));
}

std::uint16_t RequestTest::callWithRecord(std::int16_t code, const ifh::IfhConfigRecord& record)
{
    return call(code, 0, &record, sizeof record);
}

void RequestTest::replyWords(std::uint32_t command, std::initializer_list<std::uint16_t> values, std::int32_t delta)
{
    net_.reply(replyTelegram(command, words(values)), delta);
}

void RequestTest::replyStatus(std::uint32_t command, std::uint16_t result, std::uint16_t status, std::uint16_t error,
                              const Bytes& data, std::int32_t delta)
{
    net_.reply(replyTelegram(command, [&](ifh::Telegram* tm) {
        return words({result, status, error})(tm)
            && ifh::appendBlock(tm, data.data(), static_cast<std::uint16_t>(data.size()));
    }), delta);
}

SentTelegram RequestTest::initOk()
{
    EXPECT_EQ(callWithText(ifh::FN_INIT, 1, "A"), 0);
    replyWords(ifh::FN_INIT, {0});
    EXPECT_EQ(callWithText(ifh::FN_INIT, 2, "B"), 0);
    return lastSent();
}

Bytes RequestTest::outputBytes() const
{
    // Null output data gives empty bytes, whatever the length.
    return output_.data ? Bytes(output_.data, output_.data + output_.length) : Bytes();
}

std::vector<std::int16_t> RequestTest::outputWords() const
{
    // Half the output length, rounded down, so 5 bytes give two words; memcpy avoids reading words
    // through a possibly unaligned pointer.
    std::vector<std::int16_t> values(output_.length / 2);
    if (output_.data)
        std::memcpy(values.data(), output_.data, values.size() * 2);
    return values;
}

}
