/*
 * Converts between unit indexes and their one-character names.
 */
#include "interface/unit/Unit.h"

namespace quilmar {

QString unitName(int index)
{
    return index == 0 ? QStringLiteral("_") : QString(QChar(u'A' + index - 1));
}

std::optional<int> unitIndex(const QString& name)
{
    if (name.size() != 1)
        return std::nullopt;
    const char16_t letter = name.front().unicode();
    if (letter == u'_')
        return 0;
    // With UnitCount 16 this accepts A to O; "P", lower-case letters and longer texts give
    // nothing.
    if (letter >= u'A' && letter < u'A' + UnitCount - 1)
        return letter - u'A' + 1;
    return std::nullopt;
}

}
