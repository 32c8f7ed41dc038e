#pragma once

#include "common/errors/ErrorForms.h"

#include <functional>

namespace kit {

class TraceWriter;

// The kit's "report and go on with the next step": runs one step of a command;
// a failure it throws is shown in the caller's form and the caller decides
// what follows (its next step, the end of the command, or a bounded retry).
class StepRunner {
public:
    StepRunner(kit::Prompter& prompter, TraceWriter& trace);
    // For programs without trace files: a form's trace line is not written.
    explicit StepRunner(kit::Prompter& prompter);

    // Runs the step; an AppError or a std::exception thrown by it is reported,
    // a ValueError with where its value came from after the form's text.
    // Returns whether the step ran without failure.
    bool run(const ErrorForm& form, const std::function<void()>& step);

    // The kit's "try the failing step again", bounded: a step that fails is
    // reported and run once more. Returns whether one of the two runs passed.
    bool runTwice(const ErrorForm& form, const std::function<void()>& step);

private:
    void report(const ErrorForm& form, const kit::AppError& error, const QString& origin = {});

    kit::Prompter& prompter_;
    TraceWriter* trace_;
};

}
