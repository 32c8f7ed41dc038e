#pragma once

#include <filesystem>
#include <string>

namespace quorlin {

// Native path of a path as the runtime's files hold it ("C:\TRACE\ifh.trc"),
// through the machine's drive map; native paths stay as they are.
std::filesystem::path machinePath(const std::string& kitPath);

}
