#pragma once

#include "common/ini/IniAccess.h"

namespace kit {
class TraceWriter;
}

namespace quilmar {

struct ProgramState;

// Quilmar's INI access: every access that passes the checks goes to trace
// file 1 (built in TraceText); the count of characters read goes to
// LastResultText.
kit::IniAccessOptions quilmarIniOptions(kit::TraceWriter& trace, ProgramState& state);

}
