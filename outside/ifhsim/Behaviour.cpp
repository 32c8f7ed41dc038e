/*
 * Reads the request data as instructions separated by ";" and keeps at most one value per key.
 * When a key repeats, the later value wins, and unknown keys are skipped.
 */
#include "outside/ifhsim/Behaviour.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace ifhsim {

namespace {

int numberOf(std::string_view text)
{
    // Text that is not a number, or is missing, gives 0.
    return std::atoi(std::string(text).c_str());
}

}

Behaviour parseBehaviour(const std::uint8_t* data, std::uint16_t length)
{
    Behaviour behaviour;
    // Without data, every behaviour stays at its default.
    if (!data)
        return behaviour;
    std::string_view text(reinterpret_cast<const char*>(data), length);
    // Only the bytes before the first zero byte are read.
    text = text.substr(0, text.find('\0'));
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view instruction = text.substr(0, end);
        // For example, "delay=800;echo" gives the instruction "delay=800" and leaves "echo" for
        // the next round.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        const std::size_t equals = instruction.find('=');
        const std::string_view key = instruction.substr(0, equals);
        // An instruction without "=" has an empty value, so "delay" alone sets delayMs to 0. gate
        // and echo ignore any value.
        const std::string_view value = equals == std::string_view::npos ? std::string_view()
                                                                         : instruction.substr(equals + 1);
        if (key == "delay")
            behaviour.delayMs = numberOf(value);
        else if (key == "hold")
            behaviour.holdMs = numberOf(value);
        else if (key == "gate")
            behaviour.gate = true;
        else if (key == "error")
            behaviour.error = static_cast<std::uint16_t>(numberOf(value));
        else if (key == "fail")
            behaviour.fail = static_cast<std::int16_t>(numberOf(value));
        else if (key == "echo")
            behaviour.echo = true;
    }
    return behaviour;
}

}
