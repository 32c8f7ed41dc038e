#pragma once

#include "platform/reach/BackgroundCall.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace kit {

// Asks whether a file on a share answers before the program reads or writes
// it: a share that hangs must not freeze the window. The probe opens the file
// for reading on a worker thread and waits at most the timeout; a missing
// file answers too (the share said so). While a probe that did not answer is
// still stuck, every further question is answered "no" at once, so a hanging
// share costs one wait, not one per question, and threads do not pile up.
class PathProbe {
public:
    explicit PathProbe(std::chrono::milliseconds timeout);

    bool answers(const std::filesystem::path& file);

private:
    std::chrono::milliseconds timeout_;
    std::optional<BackgroundCall<bool>> stuck_;
};

}
