#pragma once

#include "platform/registry/RegistryValue.h"

#include <optional>
#include <string_view>

namespace kit {

// The keys under HKEY_LOCAL_MACHINE. Key paths are given below that root
// ("SOFTWARE\VECTOR\...") and compare without regard to case, as do value
// names; the empty name is the key's default value.
class MachineRegistry {
public:
    virtual ~MachineRegistry() = default;

    // True when the key is there, also when it only holds sub-keys.
    virtual bool keyExists(std::string_view keyPath) const = 0;

    // The value, or nothing when the key or the value is missing.
    virtual std::optional<RegistryValue> value(std::string_view keyPath, std::string_view name) const = 0;

    // Deletes a key with its values. Refused (false) when the key is missing
    // or has sub-keys of its own, or when the store cannot be written.
    virtual bool deleteKey(std::string_view keyPath) = 0;
};

}
