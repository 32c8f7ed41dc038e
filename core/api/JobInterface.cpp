#include "core/api/JobInterface.h"

#include "core/text/FileText.h"
#include "platform/error/AppError.h"

namespace quilmar {

namespace {

// The library's failure as the program reports failures.
template <typename Call>
auto reported(Call call)
{
    try {
        return call();
    } catch (const kit::JobLibraryError& error) {
        throw kit::AppError {error.number(), fromFileText(error.what())};
    }
}

}

JobInterface::JobInterface(kit::JobLibrary& library, TraceWriter& trace, ProgramState& state)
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
    // The handle shows as the signed 32-bit number the program keeps it in.
    state_.TraceText = "API Job: " + QString::number(static_cast<std::int32_t>(apiHandle_)) + " - " + description
        + " - " + job + " - " + parameter + " - " + filter;
    trace_.WriteTrace(1, state_.TraceText);
    reported([&] { library_.job(apiHandle_, toFileText(description), toFileText(job), toFileText(parameter), toFileText(filter)); });
}

std::int16_t JobInterface::ApiResultText(QString& resultText, const QString& name, std::int32_t set,
                                         const QString& format)
{
    std::string value;
    const std::int16_t result
        = reported([&] { return library_.resultText(apiHandle_, value, toFileText(name), set, toFileText(format)); });
    resultText = fromFileText(value);
    state_.TraceText = "API Job Result: " + resultText;
    trace_.WriteTrace(1, state_.TraceText);
    return result;
}

QString JobInterface::ApiErrorText()
{
    const QString errorText = fromFileText(reported([&] { return library_.errorText(apiHandle_); }));
    state_.TraceText = "API Job Error Text: " + errorText;
    if (!errorText.isEmpty())
        trace_.WriteTrace(1, state_.TraceText);
    return errorText;
}

void JobInterface::ApiEnd()
{
    library_.end(apiHandle_);
}

}
