#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of an ifhrun script. Each line is one step:
//
//   lock | unlock | exit          the entries of the same names
//   check [VERSION]               _dllCheckIFH, version 4 unless given
//   NAME [DATA]                   _dllCallIFH with the function of that name
//                                 (GETVERSION, SENDECUTEL) or code (29)
//   INIT PARAMETER [TEXT]         INIT with its parameter word
//   PASSSETCONFIG ITEM VALUE      a configuration record with name and text
//   PASSGETCONFIG ITEM            a configuration record with the name
//   NOTIFYCONFIG ITEM ID TYPE VALUE
//   poll                          GETIFHSTATUS until the function is no longer busy
//   sleep MS                      waits
//
// DATA is the rest of the line: passed with a zero byte for the functions that
// take a text (INIT, OPEN), as it stands for the others. Empty lines and lines
// starting with "#" are no steps.
namespace ifhrun {

enum class StepKind { Call, Lock, Unlock, Check, Exit, Poll, Sleep };

struct Step {
    StepKind kind = StepKind::Call;
    // Call: the function, its parameter word and its data.
    std::int16_t code = 0;
    std::int16_t parameter = 0;
    std::vector<std::uint8_t> data;
    // Check: the version; Sleep: milliseconds.
    int number = 0;
};

// A line read: a step, nothing (empty or comment), or why it is no step.
struct ScriptLine {
    std::optional<Step> step;
    std::string error;
};

ScriptLine parseScriptLine(std::string_view line);

}
