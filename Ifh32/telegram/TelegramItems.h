#pragma once

#include "Ifh32/telegram/IfhCall.h"
#include "Ifh32/telegram/Telegram.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The item forms the client and the service exchange, on top of the telegram
// operations. Writers append (the first item when the telegram has none yet);
// readers take the item at the read cursor. Every one returns false when the
// telegram refuses the item or the item is missing or malformed.
namespace ifh {

// A 16-bit word: type 4, two bytes little-endian.
bool appendWord(Telegram* tm, std::uint16_t word);
// A text with its zero byte: type 7.
bool appendText(Telegram* tm, std::string_view text);
// A byte block: type 8, length 0 allowed.
bool appendBlock(Telegram* tm, const std::uint8_t* data, std::uint16_t length);

// The item must carry exactly two bytes.
bool readWord(Telegram* tm, std::uint16_t& word);
// At most maxBytes are read, the zero byte included: a longer text is cut.
bool readText(Telegram* tm, std::string& text, std::uint16_t maxBytes);
// A block longer than maxBytes is refused rather than cut.
bool readBlock(Telegram* tm, std::vector<std::uint8_t>& data, std::uint16_t maxBytes);

// A configuration item as it travels: text name, configuration block (type 9,
// subtype 1, six bytes: i16 id, i16 type, i16 value) and, for the text types,
// a text value.
inline constexpr std::int16_t kConfigBlockSubtype = 1;
inline constexpr std::uint16_t kConfigBlockLength = 6;
inline constexpr std::uint16_t kConfigNameBytes = 32;
inline constexpr std::uint16_t kConfigTextBytes = 256;

struct ConfigItem {
    std::string name;
    std::int16_t id = 0;
    std::int16_t type = 0;
    // Types 55 and 71; it travels cut to 16 bits and comes back widened with
    // its sign. Text items send -1 in its place.
    std::int32_t number = 0;
    std::string text;
};

bool appendConfigItem(Telegram* tm, const ConfigItem& item);
// Reads the name (at most 31 characters), the block and, for the text types,
// the text (at most 255 characters). The number of a text item reads as -1.
bool readConfigItem(Telegram* tm, ConfigItem& item);

// The call record for an item and back; the number is kept in the record's
// own width.
IfhConfigRecord toConfigRecord(const ConfigItem& item);
ConfigItem toConfigItem(const IfhConfigRecord& record);

}
