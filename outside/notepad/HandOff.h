#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kit::notepad {

// Starts the desktop's editor with the arguments and waits for it. False,
// with a German line on `messages`, when it could not be started or ended
// with a failure code (xdg-open does when the desktop has no program for
// the file); the stand-in then shows the file itself.
bool handOff(const std::string& editor, const std::vector<std::string>& arguments, std::ostream& messages);

}
