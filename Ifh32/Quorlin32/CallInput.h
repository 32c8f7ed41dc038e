#pragma once

#include "Ifh32/telegram/IfhCall.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorlin {

// The runtime's call data is checked before any of it is sent. The service
// would cut data longer than it takes and report success, so such data is
// refused here instead: more than 1024 bytes, a length without data, a text
// without its zero byte, or a configuration record whose name or text does not
// end within its field.
inline constexpr std::int16_t kResultBadData = 41;

// The data fits a request: at most 1024 bytes, and data for any length.
bool callDataFits(const ifh::IfhMessage& input);

// A text that ends with a zero byte within the data (empty for no data).
std::optional<std::string> callText(const ifh::IfhMessage& input);

// INIT's text: the characters up to the zero byte or the data's end, at most count.
std::optional<std::string> callLeadingText(const ifh::IfhMessage& input, std::size_t count);

// What a configuration record must hold: its name only (PASSGETCONFIG), name
// and text value (PASSSETCONFIG), or name, type, id and the value in the
// record's type (NOTIFYCONFIG).
enum class RecordFields { Name, NameAndText, TypedValue };

std::optional<ifh::IfhConfigRecord> callRecord(const ifh::IfhMessage& input, RecordFields fields);

}
