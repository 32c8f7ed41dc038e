#include "messenger/Guard.h"

#include "core/errors/StepRunner.h"

namespace munvale {

bool guarded(kit::Prompter& prompter, const std::function<void()>& step)
{
    return quilmar::StepRunner(prompter).run(quilmar::descriptionForm(), step);
}

}
