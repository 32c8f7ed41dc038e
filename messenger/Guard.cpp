/*
 * Runs a handler step through the step runner so that a thrown failure is reported and turned into
 * false.
 */
#include "messenger/Guard.h"

#include "common/errors/StepRunner.h"

namespace munvale {

bool guarded(kit::Prompter& prompter, const std::function<void()>& step)
{
    return kit::StepRunner(prompter).run(kit::descriptionForm(), step);
}

}
