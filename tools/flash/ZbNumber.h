#pragma once

#include <QLocale>
#include <QString>

namespace quilmar {

// The ZB (assembly) number of the flash options: seven characters, at most two
// leading zeros.
namespace zbnumber {

inline constexpr int Length = 7;
inline const QString LengthMessage = QStringLiteral("Zusbaunummer zu kurz oder mehr als 2 führende Nullen!");

// The rule applied when the ZB field loses the focus (NormalizeZbNumber):
// "0000000" stays; a text beginning with "00" becomes "00" and its integer
// part; one beginning with "0" becomes "0" and its integer part; any other
// text its integer part. The integer part is the text read as a decimal
// number in the user's number format, taken down to the next whole number
// not above it, written without leading zeros. A text that cannot be read as
// a number throws AppError 13 ("Typen unverträglich").
QString NormalizeZbNumber(const QString& text, const QLocale& locale);

// Whether the rewritten text passes: exactly seven characters.
inline bool passes(const QString& normalized)
{
    return normalized.size() == Length;
}

// The rule applied to a number that is to be written: the rewritten number,
// or why it may not be written (refusal not empty): the length message, or
// the description of a text that is no number.
struct Checked {
    QString number;
    QString refusal;
};
Checked check(const QString& text, const QLocale& locale);

}

}
