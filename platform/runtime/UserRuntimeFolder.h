#pragma once

#include <filesystem>
#include <optional>

namespace kit {

// The user's private folder for what lives only while the machine runs
// (named events): $XDG_RUNTIME_DIR, else /tmp/corvane-kit-<uid> (made on
// first use). Either must be a real folder of this user that nobody else may
// enter; otherwise there is none.
std::optional<std::filesystem::path> userRuntimeFolder();

}
