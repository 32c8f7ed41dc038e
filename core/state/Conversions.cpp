/*
 * Turns setting and INI texts into Booleans and whole numbers. Both converters trim the text, take
 * the words True and False in any case through booleanWord, and otherwise parse a whole number;
 * any other text throws the error typeMismatch builds.
 */
#include "core/state/Conversions.h"

#include "platform/error/FileErrors.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

std::optional<bool> booleanWord(const QString& text)
{
    if (text.compare(u"True"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False"_s, Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

}

kit::AppError typeMismatch()
{
    return kit::appError(13);
}

bool toBoolean(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const std::optional<bool> word = booleanWord(trimmed))
        return *word;
    bool isNumber = false;
    const qlonglong number = trimmed.toLongLong(&isNumber);
    if (!isNumber)
        throw typeMismatch();
    // Any nonzero number counts as true, so " 2 " gives true and "0" false, while "1.5" fails
    // toLongLong and throws.
    return number != 0;
}

int toInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const std::optional<bool> word = booleanWord(trimmed))
        return *word ? -1 : 0;
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    if (!isNumber)
        throw typeMismatch();
    return number;
}

}
