/*
 * Turns one script line into a Step, into nothing for blank and comment lines, or into an error
 * text. The line is trimmed and its first word chooses the step: the lowercase keywords lock,
 * unlock, exit and poll, check and sleep with a number, or otherwise a function given by code or
 * by name. The rest of the line becomes the call's data. The three configuration functions instead
 * fill an IfhConfigRecord from their words and send its raw bytes.
 */
#include "outside/ifhrun/Script.h"

#include "Ifh32/telegram/IfhCall.h"

#include <charconv>
#include <cstring>

namespace ifhrun {

namespace {

// CR counts as a blank, so lines read from files with CRLF endings parse the same.
constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos)
        return {};
    // For example, "  poll \r" gives "poll".
    return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// The next word of the text, which then holds the rest without its leading blanks.
std::string_view nextWord(std::string_view& text)
{
    const std::size_t end = text.find_first_of(kBlanks);
    const std::string_view word = text.substr(0, end);
    // For example, "INIT 3 abc" yields the word "INIT" and leaves "3 abc".
    text = end == std::string_view::npos ? std::string_view() : trimmed(text.substr(end));
    return word;
}

std::optional<int> numberOf(std::string_view word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a decimal int, so "12x" and the empty word are refused, as are values
    // too large for int. A leading minus sign is accepted.
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> functionCode(std::string_view word)
{
    if (const std::optional<int> number = numberOf(word)) {
        // Numbers outside the int16 range, such as 40000, are refused rather than wrapped.
        if (*number < INT16_MIN || *number > INT16_MAX)
            return std::nullopt;
        return static_cast<std::int16_t>(*number);
    }
    // A number is tried first, so "29" is code 29. Names must match ifhFunctionName exactly,
    // including case.
    for (int code = 0; code < ifh::kIfhFunctionCount; ++code) {
        if (word == ifh::ifhFunctionName(code))
            return static_cast<std::int16_t>(code);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> bytesOf(std::string_view text, bool withZero)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (withZero)
        bytes.push_back(0);
    return bytes;
}

std::vector<std::uint8_t> recordBytes(const ifh::IfhConfigRecord& record)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    // The record's in-memory bytes, padding included, are the data sent.
    return std::vector<std::uint8_t>(bytes, bytes + sizeof record);
}

ScriptLine failed(std::string why)
{
    return ScriptLine{std::nullopt, std::move(why)};
}

// The data of a configuration function: ITEM [VALUE] or ITEM ID TYPE VALUE.
ScriptLine configStep(Step step, std::string_view rest)
{
    // The record starts zeroed, so fields not set below are sent as zero.
    ifh::IfhConfigRecord record{};
    const std::string_view name = nextWord(rest);
    if (name.empty())
        return failed("no configuration item named");
    ifh::setConfigName(record, name);
    // PASSSETCONFIG stores the rest of the line as text. PASSGETCONFIG sends only the name, with
    // the other fields still zero.
    if (step.code == ifh::FN_PASSSETCONFIG) {
        record.type = ifh::CONFIG_TEXT;
        ifh::setConfigText(record, rest);
    } else if (step.code == ifh::FN_NOTIFYCONFIG) {
        const std::optional<int> id = numberOf(nextWord(rest));
        const std::optional<int> type = numberOf(nextWord(rest));
        if (!id || !type)
            return failed("NOTIFYCONFIG needs ITEM ID TYPE VALUE");
        // id and type are cut to 16 bits without a range check.
        record.id = static_cast<std::int16_t>(*id);
        record.type = static_cast<std::int16_t>(*type);
        if (ifh::isConfigText(record.type)) {
            ifh::setConfigText(record, rest);
        } else {
            // A non-text type needs the whole rest to be one number, so "ITEM 1 2 5 6" fails.
            const std::optional<int> value = numberOf(rest);
            if (!value)
                return failed("NOTIFYCONFIG needs a number for type " + std::to_string(*type));
            ifh::setConfigNumber(record, *value);
        }
    }
    step.data = recordBytes(record);
    return ScriptLine{std::move(step), {}};
}

}

ScriptLine parseScriptLine(std::string_view line)
{
    std::string_view rest = trimmed(line);
    // A "#" counts as a comment only as the first character after the leading blanks.
    if (rest.empty() || rest.front() == '#')
        return {};
    const std::string_view word = nextWord(rest);
    Step step;
    if (word == "lock" || word == "unlock" || word == "exit" || word == "poll") {
        step.kind = word == "lock" ? StepKind::Lock
            : word == "unlock"     ? StepKind::Unlock
            : word == "exit"       ? StepKind::Exit
                                   : StepKind::Poll;
        return ScriptLine{step, {}};
    }
    if (word == "check" || word == "sleep") {
        // A bare check uses kIfhInterfaceVersion. A bare sleep gives an empty word, which numberOf
        // refuses. Negative numbers are refused for both.
        const std::optional<int> number = rest.empty() && word == "check" ? std::optional<int>(ifh::kIfhInterfaceVersion)
                                                                          : numberOf(rest);
        if (!number || *number < 0)
            return failed(std::string(word) + " needs a number");
        step.kind = word == "check" ? StepKind::Check : StepKind::Sleep;
        step.number = *number;
        return ScriptLine{step, {}};
    }

    const std::optional<std::int16_t> code = functionCode(word);
    if (!code)
        return failed("unknown step \"" + std::string(word) + "\"");
    step.code = *code;
    switch (*code) {
    case ifh::FN_INIT: {
        const std::optional<int> parameter = numberOf(nextWord(rest));
        if (!parameter)
            return failed("INIT needs its parameter");
        // The parameter is cut to 16 bits, and the text after it is sent with a closing zero byte.
        step.parameter = static_cast<std::int16_t>(*parameter);
        step.data = bytesOf(rest, true);
        break;
    }
    case ifh::FN_OPEN:
        step.data = bytesOf(rest, true);
        break;
    case ifh::FN_PASSSETCONFIG:
    case ifh::FN_PASSGETCONFIG:
    case ifh::FN_NOTIFYCONFIG:
        return configStep(std::move(step), rest);
    // Every other function sends the rest of the line as it stands, with no zero byte; no rest
    // means no data.
    default:
        step.data = bytesOf(rest, false);
        break;
    }
    return ScriptLine{std::move(step), {}};
}

}
