#include "utilities/converter/Conversion.h"

#include "platform/text/Windows1252.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zifferon {

namespace {

constexpr qint64 kExponentLimit = 1'000'000'000;

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

bool isDigit(QStringView text, qsizetype at)
{
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

// The leading number of the text (blanks, sign, digits, a "." fraction and
// an "E" exponent), rounded to a whole number with halves to the even
// neighbour. The rounding works on the decimal digits themselves, so no
// binary fraction moves a value across a half. No leading number gives 0;
// nullopt when the result does not fit 32 bits.
std::optional<qint32> leadingNumber(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';

    // The significant digits without leading zeros, and how many of them
    // stand before the decimal point (may be negative or beyond their count).
    QString digits;
    qint64 pointAt = 0;
    for (; isDigit(text, at); ++at) {
        if (!digits.isEmpty() || text[at] != u'0') {
            digits += text[at];
            ++pointAt;
        }
    }
    if (at < text.size() && text[at] == u'.') {
        for (++at; isDigit(text, at); ++at) {
            if (digits.isEmpty() && text[at] == u'0')
                --pointAt;
            else
                digits += text[at];
        }
    }
    if (at < text.size() && (text[at] == u'E' || text[at] == u'e')) {
        qsizetype expAt = at + 1;
        bool expNegative = false;
        if (expAt < text.size() && (text[expAt] == u'+' || text[expAt] == u'-'))
            expNegative = text[expAt++] == u'-';
        qint64 exponent = 0;
        for (; isDigit(text, expAt); ++expAt)
            exponent = std::min(exponent * 10 + (text[expAt].unicode() - '0'), kExponentLimit);
        pointAt += expNegative ? -exponent : exponent;
    }
    if (digits.isEmpty())
        return 0;
    // The first digit is not zero, so eleven or more places before the
    // point make at least 10^10.
    if (pointAt > 10)
        return std::nullopt;

    qint64 whole = 0;
    for (qint64 i = 0; i < pointAt; ++i)
        whole = whole * 10 + (i < digits.size() ? digits[i].unicode() - '0' : 0);
    if (pointAt >= 0 && pointAt < digits.size()) {
        const int first = digits[pointAt].unicode() - '0';
        bool beyondHalf = false;
        for (qsizetype i = pointAt + 1; i < digits.size(); ++i)
            beyondHalf = beyondHalf || digits[i] != u'0';
        if (first > 5 || (first == 5 && (beyondHalf || whole % 2 == 1)))
            ++whole;
    }
    if (negative)
        whole = -whole;
    if (whole < INT32_MIN || whole > INT32_MAX)
        return std::nullopt;
    return static_cast<qint32>(whole);
}

// The hexadecimal text's leading run of hex digits: up to 4 digits are a
// signed 16-bit value, 5 to 8 a signed 32-bit value; none gives 0; nullopt
// for more than 8.
std::optional<qint32> leadingHex(QStringView text)
{
    quint32 value = 0;
    qsizetype count = 0;
    for (; count < text.size() && hexDigitValue(text[count]) >= 0; ++count) {
        if (count == 8)
            return std::nullopt;
        value = value * 16 + hexDigitValue(text[count]);
    }
    if (count <= 4)
        return static_cast<qint16>(value);
    return static_cast<qint32>(value);
}

QString hexOf(qint32 value)
{
    const QString hex = QString::number(static_cast<quint32>(value), 16).toUpper();
    return value < 0 ? hex : hex.rightJustified(4, u'0');
}

// Hex digits 1-2 and 3-4 of the text as two Windows-1252 characters; a
// missing or non-hexadecimal pair gives the character with code 0.
QString charactersOf(QStringView hex)
{
    QString characters;
    for (qsizetype at : {0, 2}) {
        const QStringView pair = at < hex.size() ? hex.mid(at, 2) : QStringView();
        const auto code = static_cast<unsigned char>(*leadingHex(pair));
        characters += QChar(static_cast<char16_t>(kit::text::windows1252CodePoint(code)));
    }
    return characters;
}

}

Boxes afterDecimalTyped(const QString& text)
{
    const std::optional<qint32> value = leadingNumber(text);
    if (!value)
        return {text, OverflowMarker, OverflowMarker};
    const QString hex = hexOf(*value);
    return {text, hex, charactersOf(hex)};
}

Boxes afterHexTyped(const QString& text)
{
    const std::optional<qint32> value = leadingHex(text);
    if (!value)
        return {OverflowMarker, text, OverflowMarker};
    return {QString::number(*value), text, charactersOf(text)};
}

Boxes afterCharactersTyped(const QString& text)
{
    QString hex;
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < 2; ++i) {
        const std::optional<unsigned char> code = kit::text::windows1252Byte(i < codes.size() ? codes[i] : 0);
        if (!code)
            return {NotWindows1252Marker, NotWindows1252Marker, text};
        hex += QString::number(*code, 16).toUpper().rightJustified(2, u'0');
    }
    return {QString::number(*leadingHex(hex)), hex, text};
}

}
