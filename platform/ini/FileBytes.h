#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

// Whole reads and writes of an open file at an offset, going on after an
// interrupted call; the INI engine's files and undo records share them.
namespace kit::ini {

// Writes all the bytes from `at` on; false where a write fails.
bool writeAt(int fd, std::string_view bytes, off_t at);

// Appends what the file holds from `at` to its end to `text`.
bool readFrom(int fd, off_t at, std::string& text);

}
