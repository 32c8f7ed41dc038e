#pragma once

#include "platform/registry/MachineRegistry.h"

#include <QString>

#include <optional>

// Values under HKEY_LOCAL_MACHINE. Every failure (missing key or value, a
// value of another type, a store that cannot be read) reads as missing.
namespace quilmar {

// A text value that fits the 10-byte buffer the kit reads into with its
// terminating NUL, that is up to 9 characters; longer texts read as missing.
// A DWORD value reads as its decimal text ("94"), so a test against a number
// written as text holds for either type.
std::optional<QString> RegReadString(const kit::MachineRegistry& registry, const QString& subKey, const QString& valueName);

// A DWORD value, as a signed 32-bit number.
std::optional<qint32> RegReadDword(const kit::MachineRegistry& registry, const QString& subKey, const QString& valueName);

// Deletes the sub-key of the given name below the parent key. False when the
// parent is missing, the sub-key is missing or has sub-keys of its own, or the
// registry cannot be written.
bool RegDeleteSubKey(kit::MachineRegistry& registry, const QString& parentKey, const QString& subKeyName);

}
