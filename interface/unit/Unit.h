#pragma once

#include <QString>

#include <optional>

namespace quilmar {

// Units: several interfaces of one kind are told apart by a unit name, "_"
// for the first (index 0), then "A" to "O" (indexes 1 to 15).
constexpr int UnitCount = 16;

// The unit's name; index 0 to 15.
QString unitName(int index);

// The unit's index, or nothing for a text that names no unit.
std::optional<int> unitIndex(const QString& name);

}
