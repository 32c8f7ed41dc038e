/*
 * Maps each UTF-16 unit through fixed case pairs, one unit in and one out.
 */
#include "platform/text/UpperCase.h"

namespace kit::text {

namespace {

char16_t upper(char16_t c)
{
    // Both ranges lie 0x20 above their capitals: 'é' (0xE9) becomes 'É' (0xC9).
    if ((c >= u'a' && c <= u'z') || (c >= u'\u00E0' && c <= u'\u00FE' && c != u'\u00F7'))
        return c - 0x20;
    switch (c) {
    case u'\u0161': // š
        return u'\u0160';
    case u'\u0153': // œ
        return u'\u0152';
    case u'\u017E': // ž
        return u'\u017D';
    case u'\u00FF': // ÿ
        return u'\u0178';
    default:
        return c;
    }
}

}

QString upperCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(upper(c.unicode()));
    return out;
}

}
