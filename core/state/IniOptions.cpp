/*
 * Builds the INI options: the trace callback keeps each line in TraceText before writing it to
 * trace file 1, and read counts land in LastResultText.
 */
#include "core/state/IniOptions.h"

#include "common/trace/TraceWriter.h"
#include "core/state/ProgramState.h"

namespace quilmar {

kit::IniAccessOptions quilmarIniOptions(kit::TraceWriter& trace, ProgramState& state)
{
    return {[&trace, &state](const QString& text) {
                state.TraceText = text;
                trace.WriteTrace(1, state.TraceText);
            },
            &state.LastResultText, false};
}

}
