#pragma once

#include <QChar>
#include <QString>

namespace quilmar::checksum {

// The kinds of number, by the prefix that starts the source text.
inline const QString VehicleNumber = QStringLiteral("FP"); // "FG-Nr", 17 characters
inline const QString GmKey = QStringLiteral("C1");         // "GM", up to 8 hexadecimal digits
inline const QString SaKey = QStringLiteral("C2");         // "SA", up to 16
inline const QString VnKey = QStringLiteral("C3");         // "VN", up to 10

inline const QString Alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// One calculation (Calculate): the key as the input box shows it afterwards
// (upper-cased; a coding key padded with leading "0" to its length), and
// either the check character or the failure's box text.
struct Calculation {
    QString key;
    QChar checkCharacter;
    QString failure;
};

// Reads the input for the kind given by its prefix, checks its length and,
// for coding keys, its digits, and computes the check character of prefix
// followed by the key.
Calculation Calculate(const QString& prefix, const QString& input);

// The check character of a source text: three times the value of each
// character at an odd position (counted from 1) plus the value of each at an
// even position, modulo 36, as a character of the alphabet. A character's
// value is its position in the alphabet, -1 when it is not in it.
QChar ComputeCheckChar(const QString& source);

}
