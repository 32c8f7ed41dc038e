#include "platform/registry/RegistryText.h"

#include <cstddef>
#include <cstdint>

// Parses arbitrary text, reads through it, removes a key and adds it again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kit::RegistryText registry(std::string(reinterpret_cast<const char*>(data), size));
    const char* const key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\A";
    registry.value(key, "v");
    registry.value(key, "");
    registry.removeKey(key);
    registry.removeKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B");
    registry.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE");
    registry.addKey(key, "\"v\"=dword:00000001\r\n");
    registry.removeKey(key);
    return 0;
}
