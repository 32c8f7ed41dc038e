/*
 * Wraps the byte-level Windows-1252 conversions for QString by going through UTF-8, and lists the
 * characters a text would lose.
 */
#include "platform/text/QtWindows1252.h"

#include "platform/text/Windows1252.h"

#include <QStringList>

namespace kit::text {

std::string toWindows1252(const QString& text)
{
    return utf8ToWindows1252(text.toStdString());
}

QString fromWindows1252(std::string_view bytes)
{
    return QString::fromStdString(windows1252ToUtf8(bytes));
}

QList<char32_t> notInWindows1252(const QString& text)
{
    QList<char32_t> missing;
    // toUcs4 joins surrogate pairs, so 😀 is checked as one code point; the contains check keeps
    // each character once.
    for (const char32_t character : text.toUcs4()) {
        if (!windows1252Byte(character) && !missing.contains(character))
            missing.append(character);
    }
    return missing;
}

QString namedNotInWindows1252(const QString& text)
{
    QStringList named;
    for (const char32_t character : notInWindows1252(text)) {
        // rightJustified only pads and never cuts: 0x142 becomes "0142", while 0x1F600 keeps all
        // five digits.
        named.append(QString::fromUcs4(&character, 1) + QStringLiteral(" (U+")
            + QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, u'0') + u')');
    }
    return named.join(QStringLiteral(", "));
}

}
