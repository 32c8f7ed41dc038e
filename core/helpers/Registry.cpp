/*
 * Each reader converts the key and value names to Windows-1252, fetches the value through the kit
 * and checks its type. A missing value, or one of another type, gives nullopt.
 */
#include "core/helpers/Registry.h"

#include "platform/text/QtWindows1252.h"

using kit::text::fromWindows1252;
using kit::text::toWindows1252;

namespace quilmar {

namespace {

constexpr std::size_t stringBufferSize = 10;

std::optional<kit::RegistryValue> typedValue(const kit::MachineRegistry& registry, const QString& subKey, const QString& valueName,
    kit::RegistryValue::Type type)
{
    auto value = registry.value(toWindows1252(subKey), toWindows1252(valueName));
    if (!value || value->type != type)
        return std::nullopt;
    return value;
}

}

std::optional<QString> RegReadString(const kit::MachineRegistry& registry, const QString& subKey, const QString& valueName)
{
    const auto value = registry.value(toWindows1252(subKey), toWindows1252(valueName));
    if (!value)
        return std::nullopt;
    if (value->type == kit::RegistryValue::Type::Dword)
        return QString::number(value->number);
    // The size counts bytes in Windows-1252. A 9-byte text needs 10 bytes with its NUL and passes;
    // a 10-byte text needs 11 and reads as missing.
    if (value->type != kit::RegistryValue::Type::String || value->text.size() + 1 > stringBufferSize)
        return std::nullopt;
    // An embedded NUL ends the text. Without one, find returns npos and substr keeps the whole
    // text.
    const std::string text = value->text.substr(0, value->text.find('\0'));
    return fromWindows1252(text);
}

std::optional<qint32> RegReadDword(const kit::MachineRegistry& registry, const QString& subKey, const QString& valueName)
{
    const auto value = typedValue(registry, subKey, valueName, kit::RegistryValue::Type::Dword);
    if (!value)
        return std::nullopt;
    return static_cast<qint32>(value->number);
}

bool RegDeleteSubKey(kit::MachineRegistry& registry, const QString& parentKey, const QString& subKeyName)
{
    // An empty name is refused before the path is built, so only a key below the parent is ever
    // named for deletion.
    if (subKeyName.isEmpty() || !registry.keyExists(toWindows1252(parentKey)))
        return false;
    return registry.deleteKey(toWindows1252(parentKey + '\\' + subKeyName));
}

}
