/*
 * Wraps the job library's session calls so that every library failure reaches callers as
 * kit::AppError, texts go out and come back as Windows-1252, and job starts, results and non-empty
 * error texts are traced to file 1 through state_.TraceText. ApiInit hands the library apiHandle_,
 * and every later call passes that same handle back. ApiEnd is the one call whose failures are not
 * translated.
 */
#include "core/api/JobInterface.h"

#include "platform/error/AppError.h"
#include "platform/text/QtWindows1252.h"

#include <initializer_list>

using kit::text::fromWindows1252;
using kit::text::namedNotInWindows1252;
using kit::text::toWindows1252;

namespace quilmar {

namespace {

// The library's failure as the program reports failures.
template <typename Call>
auto reported(Call call)
{
    // The wrapped call's return type becomes reported's own, so void and value calls pass through
    // alike; only kit::JobLibraryError is translated, and other exceptions pass on unchanged.
    try {
        return call();
    } catch (const kit::JobLibraryError& error) {
        // The library's number is kept, and its message is decoded from Windows-1252 so that
        // non-ASCII text in it reads correctly.
        throw kit::AppError {error.number(), fromWindows1252(error.what())};
    }
}

// The library takes Windows-1252: a character without a form there would
// reach the control unit as another one ("?").
void requireWindows1252(std::initializer_list<const QString*> texts)
{
    // Texts are checked in the order given, and the first one with unsendable characters throws,
    // so the texts after it go unchecked.
    for (const QString* text : texts) {
        // An empty result means every character of the text has a Windows-1252 form.
        const QString missing = namedNotInWindows1252(*text);
        if (!missing.isEmpty())
            throw kit::AppError {5, QStringLiteral("Diese Zeichen können nicht an das Steuergerät gesendet werden: ") + missing};
    }
}

}

JobInterface::JobInterface(kit::JobLibrary& library, kit::TraceWriter& trace, ProgramState& state)
    : library_(library)
    , trace_(trace)
    , state_(state)
{
}

std::int16_t JobInterface::ApiInit()
{
    return reported([&] { return library_.init(apiHandle_); });
}

void JobInterface::ApiJob(const QString& description, const QString& job, const QString& parameter,
                          const QString& filter)
{
    // The check comes first, so a refused job leaves no trace line and never reaches the library.
    requireWindows1252({&description, &job, &parameter, &filter});
    // The handle shows as the signed 32-bit number the program keeps it in.
    state_.TraceText = "API Job: " + QString::number(static_cast<std::int32_t>(apiHandle_)) + " - " + description
        + " - " + job + " - " + parameter + " - " + filter;
    // The trace line is written before the job runs, so it appears even when the library then
    // fails.
    trace_.WriteTrace(1, state_.TraceText);
    reported([&] { library_.job(apiHandle_, toWindows1252(description), toWindows1252(job), toWindows1252(parameter), toWindows1252(filter)); });
}

std::int16_t JobInterface::ApiResultText(QString& resultText, const QString& name, std::int32_t set,
                                         const QString& format)
{
    std::string value;
    const std::int16_t result
        = reported([&] { return library_.resultText(apiHandle_, value, toWindows1252(name), set, toWindows1252(format)); });
    // Conversion and tracing happen only after resultText returns, so a thrown failure leaves the
    // caller's resultText untouched.
    resultText = fromWindows1252(value);
    state_.TraceText = "API Job Result: " + resultText;
    trace_.WriteTrace(1, state_.TraceText);
    return result;
}

QString JobInterface::ApiErrorText()
{
    const QString errorText = fromWindows1252(reported([&] { return library_.errorText(apiHandle_); }));
    state_.TraceText = "API Job Error Text: " + errorText;
    // TraceText is replaced even by an empty error text, but only a non-empty one is written to
    // the trace.
    if (!errorText.isEmpty())
        trace_.WriteTrace(1, state_.TraceText);
    return errorText;
}

void JobInterface::ApiEnd()
{
    // Not wrapped in reported, so anything end throws reaches the caller as the library's own
    // exception.
    library_.end(apiHandle_);
}

}
