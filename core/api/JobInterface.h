#pragma once

#include "common/trace/TraceWriter.h"
#include "core/state/ProgramState.h"
#include "platform/jobapi/JobLibrary.h"

#include <QString>

#include <cstdint>

namespace quilmar {

// Quilmar's wrappers of the runtime's job interface. A command opens the
// interface, runs its jobs, reads their results and closes it again; every
// job call, every result read and every non-empty error text leaves a line in
// trace file 1. Texts cross to the library as Windows-1252.
//
// A library that cannot be used throws kit::AppError (its number and
// description) from every wrapper but ApiEnd, which then has nothing to close.
class JobInterface {
public:
    JobInterface(kit::JobLibrary& library, kit::TraceWriter& trace, ProgramState& state);

    // Opens the job interface; ApiHandle names the new session. Callers
    // ignore the result: when no session opens, the jobs fail.
    std::int16_t ApiInit();

    // Writes the trace line, then starts the job on the session. A text with
    // a character that Windows-1252 cannot hold is refused before (AppError
    // 5, naming the character): nothing is traced or sent.
    void ApiJob(const QString& description, const QString& job, const QString& parameter, const QString& filter);

    // Reads one result of the last job into resultText (empty when the job
    // did not deliver it).
    std::int16_t ApiResultText(QString& resultText, const QString& name, std::int32_t set, const QString& format);

    // The last job's error text.
    QString ApiErrorText();

    void ApiEnd();

    // The last session's handle; kept after ApiEnd.
    std::uint32_t ApiHandle() const { return apiHandle_; }

private:
    kit::JobLibrary& library_;
    kit::TraceWriter& trace_;
    ProgramState& state_;
    std::uint32_t apiHandle_ = 0;
};

}
