#pragma once

#include "platform/registry/MachineRegistry.h"
#include "platform/registry/RegistryText.h"

#include <filesystem>

namespace kit {

// The machine registry kept in a REGEDIT4 text file. Every call reads the
// file anew, opened for reading only; a delete replaces the file atomically
// under the same lock as the INI files (see LockedIni). A missing file is an
// empty registry.
class RegistryFile : public MachineRegistry {
public:
    explicit RegistryFile(std::filesystem::path file);

    bool keyExists(std::string_view keyPath) const override;
    std::optional<RegistryValue> value(std::string_view keyPath, std::string_view name) const override;
    bool deleteKey(std::string_view keyPath) override;

private:
    std::optional<RegistryText> load() const;

    std::filesystem::path file_;
};

// The machine registry's file: [System] Registry of the machine configuration
// (a relative path counts from the configuration's folder), by default
// registry.reg beside the configuration file.
std::filesystem::path machineRegistryFile();

}
