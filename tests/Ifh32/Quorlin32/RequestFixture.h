#pragma once

#include "Ifh32/Quorlin32/ClientHandler.h"
#include "Ifh32/Quorlin32/MachinePath.h"
#include "Ifh32/telegram/TelegramItems.h"
#include "ScriptedNet.h"
#include "TestFolders.h"
#include "tests/Ifh32/telegram/TelegramBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace quorlin::test {

// A sent telegram taken apart: its header, then its items one by one.
struct SentTelegram {
    ifh::TelegramIds ids;
    ifh::TelegramPtr tm;

    std::uint16_t word();
    std::string text(std::uint16_t maxBytes = 1024);
    Bytes block();
    ifh::ConfigItem configItem();
    // True when every item was read.
    bool atEnd();
};

SentTelegram decode(const Bytes& bytes);

// Reply items: words, then a text or a block when given.
std::function<bool(ifh::Telegram*)> words(std::initializer_list<std::uint16_t> values);

// A configuration record as the runtime passes it.
ifh::IfhConfigRecord configRecord(const std::string& name, std::int16_t type, std::int16_t id = 0);

// The client handler started on the scripted network library, with the clock
// that the library moves on. RemoteHost is "pc1" unless the INI says otherwise.
class RequestTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the handler again with these lines added to [TCP].
    void restart(const std::string& tcpLines);
    // Starts again, connected through a successful INIT and owing no items,
    // so the next request carries sequence 1.
    void restartInitialised();
    // Rewrites the INI file with these lines in [TCP].
    void writeIni(const std::string& tcpLines);

    std::uint16_t call(std::int16_t code, std::int16_t parameter = 0, const void* data = nullptr,
                       std::uint16_t length = 0);
    // The text with its zero byte as the call data.
    std::uint16_t callWithText(std::int16_t code, std::int16_t parameter, const std::string& text);
    std::uint16_t callWithRecord(std::int16_t code, const ifh::IfhConfigRecord& record);

    // Answers the next request with these words (the result first).
    void replyWords(std::uint32_t command, std::initializer_list<std::uint16_t> values, std::int32_t delta = 0);
    // The status reply of a control-unit function.
    void replyStatus(std::uint32_t command, std::uint16_t result, std::uint16_t status, std::uint16_t error,
                     const Bytes& data, std::int32_t delta = 0);
    // A successful INIT with the texts "A" and "B"; its request is returned.
    SentTelegram initOk();

    Bytes outputBytes() const;
    std::vector<std::int16_t> outputWords() const;

    SentTelegram lastSent() const { return decode(net_.sent().back()); }
    std::size_t sentCount() const { return net_.sent().size(); }
    bool connected() const { return handler_.networkObject() != 0; }

    RuntimeFolder runtime_;
    ScriptedClock clock_;
    ScriptedNet net_;
    ClientHandler handler_{ScriptedNet::folder(), machinePath, clock_};
    ifh::IfhMessage output_{};
    std::filesystem::path ini_;
};

}
