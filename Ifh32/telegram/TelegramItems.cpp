/*
 * Converts between plain values and telegram items, reading at the telegram's cursor and appending
 * after its last item. Words, texts and blocks become item types 4, 7 and 8. A configuration item
 * travels as consecutive items: its name, a six-byte typed block, and its text only for the text
 * types. Every reader writes its output only on success, though the cursor has already moved past
 * what it read.
 */
#include "Ifh32/telegram/TelegramItems.h"

#include "Ifh32/telegram/ByteOrder.h"

#include <algorithm>

namespace ifh {

bool appendWord(Telegram* tm, std::uint16_t word)
{
    std::uint8_t bytes[2];
    putLe16(bytes, word);
    return tmAppendItem(tm, TM_ITEM_WORD, 0, sizeof bytes, bytes);
}

bool appendText(Telegram* tm, std::string_view text)
{
    // The zero byte travels with the text. A length the item head cannot hold
    // is held at the largest one, which no telegram takes either.
    const std::string terminated(text);
    const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(terminated.size() + 1, 0xFFFF));
    return tmAppendItem(tm, TM_ITEM_TEXT, 0, length, terminated.c_str());
}

bool appendBlock(Telegram* tm, const std::uint8_t* data, std::uint16_t length)
{
    return tmAppendItem(tm, TM_ITEM_BLOCK, 0, length, data);
}

// The type of the item is not checked. dataLength is the item's own length, so a four-byte item
// copies two bytes but is still refused.
bool readWord(Telegram* tm, std::uint16_t& word)
{
    std::uint8_t bytes[2];
    std::uint16_t length = sizeof bytes;
    std::uint16_t dataLength = 0;
    if (!tmGetNextItem(tm, nullptr, nullptr, &length, bytes, &dataLength) || dataLength != sizeof bytes)
        return false;
    word = getLe16(bytes);
    return true;
}

bool readText(Telegram* tm, std::string& text, std::uint16_t maxBytes)
{
    std::vector<char> buffer(maxBytes);
    std::uint16_t length = maxBytes;
    if (!tmGetNextItem(tm, nullptr, nullptr, &length, buffer.data()))
        return false;
    // The text ends at the first zero byte among the bytes copied; tmGetNextItem keeps a zero byte
    // even in a cut text.
    text.assign(buffer.data(), std::find(buffer.data(), buffer.data() + length, '\0'));
    return true;
}

bool readBlock(Telegram* tm, std::vector<std::uint8_t>& data, std::uint16_t maxBytes)
{
    std::vector<std::uint8_t> buffer(maxBytes);
    std::uint16_t length = maxBytes;
    std::uint16_t dataLength = 0;
    // length comes back as the bytes copied, so the buffer shrinks to the item's size, for example
    // 10 of 64.
    if (!tmGetNextItem(tm, nullptr, nullptr, &length, buffer.data(), &dataLength) || dataLength > maxBytes)
        return false;
    buffer.resize(length);
    data = std::move(buffer);
    return true;
}

bool appendConfigItem(Telegram* tm, const ConfigItem& item)
{
    const bool text = isConfigText(item.type);
    std::uint8_t block[kConfigBlockLength];
    putLe16(block + 0, static_cast<std::uint16_t>(item.id));
    putLe16(block + 2, static_cast<std::uint16_t>(item.type));
    // The cast keeps the low 16 bits: 70000 travels as 4464 and reads back as 4464, while -2
    // travels as 0xFFFE and reads back as -2.
    putLe16(block + 4, static_cast<std::uint16_t>(text ? -1 : item.number));
    return appendText(tm, item.name) && tmAppendItem(tm, TM_ITEM_TYPED, kConfigBlockSubtype, sizeof block, block)
        && (!text || appendText(tm, item.text));
}

bool readConfigItem(Telegram* tm, ConfigItem& item)
{
    // Filled apart so that item keeps its old value when any of the two or three items fails.
    ConfigItem read;
    std::uint8_t block[kConfigBlockLength];
    std::uint16_t length = sizeof block;
    std::uint16_t dataLength = 0;
    if (!readText(tm, read.name, kConfigNameBytes)
        || !tmGetNextItem(tm, nullptr, nullptr, &length, block, &dataLength) || dataLength != sizeof block)
        return false;
    read.id = static_cast<std::int16_t>(getLe16(block + 0));
    read.type = static_cast<std::int16_t>(getLe16(block + 2));
    read.number = static_cast<std::int16_t>(getLe16(block + 4));
    if (isConfigText(read.type) && !readText(tm, read.text, kConfigTextBytes))
        return false;
    item = std::move(read);
    return true;
}

IfhConfigRecord toConfigRecord(const ConfigItem& item)
{
    IfhConfigRecord record{};
    setConfigName(record, item.name);
    record.id = item.id;
    record.type = item.type;
    if (isConfigText(item.type))
        setConfigText(record, item.text);
    else
        setConfigNumber(record, item.number);
    return record;
}

ConfigItem toConfigItem(const IfhConfigRecord& record)
{
    ConfigItem item;
    item.name = configName(record);
    item.id = record.id;
    item.type = record.type;
    if (isConfigText(record.type)) {
        // This matches what appendConfigItem sends in place of the number for a text item.
        item.number = -1;
        item.text = configText(record);
    } else {
        item.number = configNumber(record);
    }
    return item;
}

}
