#include "core/helpers/Registry.h"

#include "platform/text/Windows1252.h"

namespace quilmar {

namespace {

constexpr std::size_t stringBufferSize = 10;

// Registry names in the file's 8-bit encoding.
std::string bytes(const QString& text)
{
    return kit::text::utf8ToWindows1252(text.toStdString());
}

std::optional<kit::RegistryValue> typedValue(const kit::MachineRegistry& registry, const QString& subKey, const QString& valueName,
    kit::RegistryValue::Type type)
{
    auto value = registry.value(bytes(subKey), bytes(valueName));
    if (!value || value->type != type)
        return std::nullopt;
    return value;
}

}

std::optional<QString> RegReadString(const kit::MachineRegistry& registry, const QString& subKey, const QString& valueName)
{
    const auto value = typedValue(registry, subKey, valueName, kit::RegistryValue::Type::String);
    if (!value || value->text.size() + 1 > stringBufferSize)
        return std::nullopt;
    const std::string text = value->text.substr(0, value->text.find('\0'));
    return QString::fromStdString(kit::text::windows1252ToUtf8(text));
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
    if (subKeyName.isEmpty() || !registry.keyExists(bytes(parentKey)))
        return false;
    return registry.deleteKey(bytes(parentKey + '\\' + subKeyName));
}

}
