#pragma once

#include <string_view>

namespace kit {

// The German description of one of the kit's error numbers (UTF-8), as the
// windows show it; empty for a number the table does not hold. Qt-free, so
// that the job-interface loader can use it too.
std::string_view errorDescription(int number);

}
