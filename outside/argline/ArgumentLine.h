#pragma once

#include <string>

namespace kit {

// The record the stand-in programs keep of how they were started: every
// argument in double quotes, separated by one blank, with backslash, quote,
// CR, LF and TAB escaped (\\ \" \r \n \t), so no argument can run into the next
// or into the next line. The bytes are kept as they came. No line end.
std::string argumentLine(int argc, char** argv);

}
