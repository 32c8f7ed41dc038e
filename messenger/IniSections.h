#pragma once

#include "common/ini/WriteRefusals.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace munvale {

// Every non-empty section name of the INI file (Windows form), in file order.
// A missing file has none.
QStringList SectionNames(const kit::PathMapper& paths, const QString& file);

// Removes a whole section. Non-zero on success (also when there was no such
// section); 0 after a box for an empty section or file name, or after a failed
// write, which goes to the program's reporter of refused changes.
std::int16_t DeleteIniSection(kit::Prompter& prompter, kit::WriteRefusals& refusals, const kit::PathMapper& paths,
    const QString& section, const QString& file);

}
