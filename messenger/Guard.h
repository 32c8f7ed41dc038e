#pragma once

#include "platform/prompt/Prompter.h"

#include <functional>

namespace munvale {

// Munvale's handlers catch their own failures: a failure the step throws is
// shown with its description in a box with OK only. Returns whether the step
// ran without failure.
bool guarded(kit::Prompter& prompter, const std::function<void()>& step);

}
