/*
 * Checks the runtime's call data before it is sent: the size and whether data is present, texts
 * that must end with a zero byte, and configuration records whose fields must end within their
 * bounds. The bounds of each field come from the offsets of the record layout.
 */
#include "Ifh32/Quorlin32/CallInput.h"

#include <algorithm>
#include <cstddef>

namespace quorlin {

namespace {

// These are offsets into the call data. The name runs from kNameField up to the type field, and
// the text value runs from kValueField to the record's end.
constexpr std::size_t kNameField = offsetof(ifh::IfhConfigRecord, name);
constexpr std::size_t kNameEnd = offsetof(ifh::IfhConfigRecord, type);
constexpr std::size_t kValueField = offsetof(ifh::IfhConfigRecord, value);
constexpr std::size_t kRecordSize = sizeof(ifh::IfhConfigRecord);

// A zero byte among the data bytes from begin up to end (cut to the data).
bool endsWithin(const ifh::IfhMessage& input, std::size_t begin, std::size_t end)
{
    // Bytes past the data's length are never searched, and a field that starts at or after that
    // end fails.
    end = std::min<std::size_t>(end, input.length);
    return begin < end && std::find(input.data + begin, input.data + end, 0) != input.data + end;
}

// Bytes the record's value needs in its type.
std::size_t valueBytes(std::int16_t type)
{
    switch (type) {
    case ifh::CONFIG_INT16: return sizeof(std::int16_t);
    case ifh::CONFIG_INT32: return sizeof(std::int32_t);
    // Types other than the two integer types need no value bytes here, so only the text check can
    // refuse them.
    default: return 0;
    }
}

}

bool callDataFits(const ifh::IfhMessage& input)
{
    // Zero length with a null pointer passes.
    return input.length <= ifh::kIfhMaxData && (input.length == 0 || input.data != nullptr);
}

std::optional<std::string> callText(const ifh::IfhMessage& input)
{
    if (!callDataFits(input))
        return std::nullopt;
    if (input.length == 0)
        return std::string();
    const auto end = input.data + input.length;
    const auto zero = std::find(input.data, end, 0);
    // Data with no zero byte is refused rather than cut.
    if (zero == end)
        return std::nullopt;
    return std::string(input.data, zero);
}

std::optional<std::string> callLeadingText(const ifh::IfhMessage& input, std::size_t count)
{
    if (!callDataFits(input))
        return std::nullopt;
    // Unlike callText, a missing zero byte is not an error: with count 4 and the data "ABCDEF",
    // the text is "ABCD".
    const auto end = input.data + std::min<std::size_t>(input.length, count);
    return std::string(input.data, std::find(input.data, end, 0));
}

std::optional<ifh::IfhConfigRecord> callRecord(const ifh::IfhMessage& input, RecordFields fields)
{
    if (!callDataFits(input) || !endsWithin(input, kNameField, kNameEnd))
        return std::nullopt;
    // The record is read only after the name has passed its check.
    const ifh::IfhConfigRecord record = ifh::configRecordFrom(input.data, input.length);
    const bool text = fields == RecordFields::NameAndText
        || (fields == RecordFields::TypedValue && ifh::isConfigText(record.type));
    if (text && !endsWithin(input, kValueField, kRecordSize))
        return std::nullopt;
    // For an int32 record, the data must reach kValueField plus 4 bytes.
    if (fields == RecordFields::TypedValue && input.length < kValueField + valueBytes(record.type))
        return std::nullopt;
    return record;
}

}
