/*
 * Recognises, strips, checks and writes the key file's test key lines, each starting with "$K "
 * and a family's name.
 */
#include "tools/testkeys/TestKeyLines.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar::testkeys {

namespace {

constexpr qsizetype valueColumn = 24;

bool isCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

QString keyPrefix(const Family& family)
{
    return u"$K "_s + QString::fromUtf16(family.name);
}

}

bool isTestKeyLine(const QString& line)
{
    return std::any_of(families.begin(), families.end(),
                       [&](const Family& family) { return line.startsWith(keyPrefix(family)); });
}

Collected withoutTestKeys(const QStringList& lines)
{
    Collected collected;
    for (const QString& line : lines) {
        // A test key line is dropped and noted; an empty line is dropped only while nothing is
        // kept yet, so leading blanks go and later ones stay.
        if (isTestKeyLine(line))
            collected.testKeySeen = true;
        else if (!line.isEmpty() || !collected.lines.isEmpty())
            collected.lines.append(line);
    }
    if (collected.lines.isEmpty())
        collected.lines.append(QString());
    return collected;
}

bool hasFamilyForm(const Family& family, const QString& value)
{
    // T_SMB needs 42 characters: two capitals, then 40 hex digits of either case.
    return value.size() == 2 + family.hexDigits && isCapital(value[0]) && isCapital(value[1])
        && std::all_of(value.begin() + 2, value.end(), isHexDigit);
}

QString testKeyLine(const Family& family, const QString& value)
{
    const QString prefix = keyPrefix(family);
    // "$K T_SMA" has eight characters, so 15 blanks follow and the value starts at index 23.
    return prefix + QString(valueColumn - 1 - prefix.size(), u' ') + value;
}

}
