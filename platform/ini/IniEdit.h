#pragma once

#include "platform/ini/IniLayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The changes a write or a delete makes to an INI text, as byte edits that
// leave every other byte alone. New lines end with CR LF.
namespace kit::ini {

struct Edit {
    std::size_t at = 0;
    std::size_t erase = 0;
    std::string insert;
};

// False when the names or the value would break the line structure: CR or LF
// anywhere, "]" in the section name, "=" in the key or a key starting with ";"
// or "[", or an empty (blank) name.
bool isWritable(std::string_view section, std::string_view key, std::string_view value);

// The edit that sets key=value; nothing when the file already says so.
// The arguments must pass isWritable.
std::optional<Edit> planWrite(std::string_view text, const IniLayout& layout,
                              std::string_view section, std::string_view key, std::string_view value);

// Edits in ascending order; empty when there is nothing to delete.
std::vector<Edit> planDeleteSection(const IniLayout& layout, std::string_view section);
std::vector<Edit> planDeleteKey(const IniLayout& layout, std::string_view section, std::string_view key);

std::string applyEdits(std::string_view text, const std::vector<Edit>& edits);

}
