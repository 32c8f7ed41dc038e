#pragma once

#include "platform/error/AppError.h"

#include <filesystem>

namespace kit {

// The number of the failure below: a part of the kit that is missing or
// broken, as the kit's numbers name a component that cannot be loaded.
inline constexpr int watcherUnusableNumber = 339;

// Every start fails so when the watcher program (kit-runwatch) cannot be
// run; the one message of every caller, naming the program and where it was
// looked for.
AppError watcherUnusable(const std::filesystem::path& watcher);

}
