#pragma once

#include <cstdint>
#include <string>

namespace kit {

// A registry value as the machine registry file holds it. Values in the hex
// forms (binary, expandable and multiple texts) are kept as Other: nothing
// of the kit reads them.
struct RegistryValue {
    enum class Type { String, Dword, Other };
    Type type = Type::Other;
    std::string text;         // String: the text's bytes (Windows-1252)
    std::uint32_t number = 0; // Dword
};

}
