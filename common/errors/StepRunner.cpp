/*
 * Runs one step of a command, catches what it throws and shows it through the prompter in the
 * caller's ErrorForm. It writes the form's trace line to trace file 2 only when the runner was
 * given a TraceWriter. Library exceptions are first turned into AppErrors.
 */
#include "common/errors/StepRunner.h"

#include "common/errors/ValueOrigin.h"
#include "common/trace/TraceWriter.h"
#include "platform/error/FileErrors.h"

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

namespace kit {

namespace {

// A library failure in the numbering the kit's messages use.
kit::AppError toAppError(const std::exception& failure)
{
    // Only an out-of-memory failure takes the kit's numbered error; any other library failure
    // keeps its what() text, decoded as local 8-bit, under number 51.
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return kit::appError(7);
    return {51, QString::fromLocal8Bit(failure.what())};
}

}

StepRunner::StepRunner(kit::Prompter& prompter, TraceWriter& trace)
    : prompter_(prompter)
    , trace_(&trace)
{
}

StepRunner::StepRunner(kit::Prompter& prompter)
    : prompter_(prompter)
    , trace_(nullptr)
{
}

bool StepRunner::run(const ErrorForm& form, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const ValueError& error) {
        report(form, error, originText(error.origin));
    } catch (const kit::AppError& error) {
        report(form, error);
    } catch (const std::exception& failure) {
        report(form, toAppError(failure));
    }
    return false;
}

bool StepRunner::runTwice(const ErrorForm& form, const std::function<void()>& step)
{
    // The short-circuit runs the step a second time only after a failed first run, so a step that
    // fails twice shows two boxes.
    return run(form, step) || run(form, step);
}

void StepRunner::report(const ErrorForm& form, const kit::AppError& error, const QString& origin)
{
    prompter_.message(form.text(error) + origin, form.style, form.title);
    // Both are needed: a form without a trace line, or a runner built without a writer, only shows
    // the box.
    if (form.traceLine && trace_)
        trace_->WriteTrace(2, form.traceLine(error));
}

}
