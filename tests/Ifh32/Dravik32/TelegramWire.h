/*
 * Test helpers for the service's wire format. Request wraps a telegram with chainable appends and
 * builds its bytes on demand, and initRequest lays out an INIT. decode parses reply bytes into a
 * Reply holding the header fields and the raw item payloads.
 */
#pragma once

#include "Ifh32/telegram/TelegramItems.h"
#include "tests/Ifh32/telegram/TelegramBytes.h"

#include <string>
#include <utility>
#include <vector>

// Requests as a client builds them and replies taken apart, for the service tests.
namespace ifh::test {

// Owns its telegram through TelegramPtr, and each append writes straight into it.
class Request {
public:
    Request(std::uint32_t sequence, std::uint32_t command, std::uint32_t value = kTmValue)
        : tm_(tmNew(sequence, value, command))
    {
    }

    Request& word(std::uint16_t value)
    {
        appendWord(tm_.get(), value);
        return *this;
    }
    Request& text(const std::string& value)
    {
        appendText(tm_.get(), value);
        return *this;
    }
    Request& block(const Bytes& data)
    {
        appendBlock(tm_.get(), data.data(), static_cast<std::uint16_t>(data.size()));
        return *this;
    }
    Request& block(const std::string& data) { return block(Bytes(data.begin(), data.end())); }
    Request& config(const ConfigItem& item)
    {
        appendConfigItem(tm_.get(), item);
        return *this;
    }
    // A raw item, whatever it claims.
    Request& item(std::int16_t type, std::int16_t subtype, const Bytes& data)
    {
        tmAppendItem(tm_.get(), type, subtype, static_cast<std::uint16_t>(data.size()), data.data());
        return *this;
    }

    Bytes bytes()
    {
        // Builds the telegram before reading its bytes, which is why bytes() is not const.
        tmBuild(tm_.get());
        return bytesOf(tm_.get());
    }

private:
    TelegramPtr tm_;
};

// An INIT as the client sends it: version word, text 1, text 2, items.
inline Request initRequest(std::uint16_t version = 1, const std::string& text1 = "1",
                           const std::string& text2 = "SIMUL")
{
    Request request(0, FN_INIT);
    request.word(version).text(text1).text(text2);
    return request;
}

// A reply's header and items.
struct Reply {
    std::uint32_t sequence = 0;
    std::uint32_t value = 0;
    std::uint32_t command = 0;
    std::vector<std::pair<int, Bytes>> items;

    std::uint16_t word(std::size_t index) const
    {
        const Bytes& data = items.at(index).second;
        // Words are little-endian: bytes 0x05 0x00 give 5. An item shorter than two bytes throws
        // from at().
        return static_cast<std::uint16_t>(data.at(0) | (data.at(1) << 8));
    }
    std::string text(std::size_t index) const
    {
        const Bytes& data = items.at(index).second;
        // Drops the last byte, the terminating zero, unless the item is empty.
        return std::string(data.begin(), data.end() - (data.empty() ? 0 : 1));
    }
    const Bytes& data(std::size_t index) const { return items.at(index).second; }
};

inline Reply decode(const Bytes& bytes)
{
    Reply reply;
    TelegramPtr tm = parse(bytes);
    // Bytes that fail to parse, or a telegram without a header, give a Reply with zero header
    // fields and no items.
    if (!tm || !tmGetHeader(tm.get(), &reply.sequence, &reply.value, &reply.command, nullptr))
        return reply;
    for (;;) {
        int type = 0;
        std::uint16_t dataLength = 0;
        // Each item is read into a kTmMaxLength buffer, and the returned length trims it. The loop
        // ends when tmGetNextItem reports no further item.
        Bytes data(kTmMaxLength);
        std::uint16_t length = kTmMaxLength;
        if (!tmGetNextItem(tm.get(), &type, nullptr, &length, data.data(), &dataLength))
            break;
        data.resize(length);
        reply.items.emplace_back(type, std::move(data));
    }
    return reply;
}

}
