#pragma once

#include "Ifh32/telegram/IfhCall.h"
#include "platform/library/SharedLibrary.h"

#include <filesystem>
#include <string>

namespace ifhrun {

// An interface handler loaded as the runtime loads one: by absolute path, with
// its seven entries looked up under their exported names. Unloaded when the
// object goes.
class HandlerLibrary {
public:
    // False when the file does not load or an entry is missing; error() says why.
    bool load(const std::filesystem::path& file);

    const ifh::IfhEntries& entries() const { return entries_; }
    const std::string& error() const { return error_; }

private:
    kit::SharedLibrary library_;
    ifh::IfhEntries entries_;
    std::string error_;
};

// The client handler beside this program: libQuorlin32.so.
std::filesystem::path defaultClientHandler();

}
