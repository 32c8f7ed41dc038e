/*
 * Puts RegistryText over a file on disk. Each query loads and parses the whole file, and a delete
 * reads, edits and writes it back while holding one write lock, so no other writer gets in
 * between. Callers' key paths get the root prefixed before RegistryText sees them.
 */
#include "platform/registry/RegistryFile.h"

#include "platform/ini/LockedIni.h"
#include "platform/machine/MachineConfig.h"

namespace kit {

namespace {

std::string fullPath(std::string_view keyPath)
{
    std::string path = "HKEY_LOCAL_MACHINE";
    // An empty keyPath names the root itself: "HKEY_LOCAL_MACHINE" with no trailing backslash.
    if (!keyPath.empty())
        path.append("\\").append(keyPath);
    return path;
}

}

RegistryFile::RegistryFile(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<RegistryText> RegistryFile::load() const
{
    const auto file = ini::LockedIni::forReading(file_);
    std::string text;
    // Any failure to open or read makes load give nothing, which keyExists and value report as an
    // absent key or value.
    if (!file || !file->readAll(text))
        return std::nullopt;
    return RegistryText(std::move(text));
}

bool RegistryFile::keyExists(std::string_view keyPath) const
{
    const auto registry = load();
    return registry && registry->keyExists(fullPath(keyPath));
}

std::optional<RegistryValue> RegistryFile::value(std::string_view keyPath, std::string_view name) const
{
    const auto registry = load();
    if (!registry)
        return std::nullopt;
    return registry->value(fullPath(keyPath), name);
}

bool RegistryFile::deleteKey(std::string_view keyPath)
{
    auto file = ini::LockedIni::forWriting(file_, false);
    std::string text;
    if (!file || !file->readAll(text))
        return false;
    RegistryText registry(std::move(text));
    // removeKey runs first, and the file is only rewritten when it succeeded, so a refused delete
    // leaves the file untouched.
    return registry.removeKey(fullPath(keyPath)) && file->replace(registry.text());
}

std::filesystem::path machineRegistryFile()
{
    const std::filesystem::path folder = machineConfigFile().parent_path();
    return folder / machineSetting("System", "Registry", "registry.reg");
}

}
