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

// Reads the input for the kind given by its prefix (ReadInput), checks its
// characters (a coding key's with CheckHexDigits, a vehicle identification
// number's against the alphabet) and computes the check character of prefix
// followed by the key (ComputeCheckChar).
Calculation Calculate(const QString& prefix, const QString& input);

// The key upper-cased, with the failure's text when its length, counted in
// characters, does not fit the kind; a shorter coding key padded (PadKey).
Calculation ReadInput(const QString& prefix, const QString& input);

// The coding key with "0" in front up to its kind's length.
QString PadKey(const QString& prefix, const QString& key);

// Whether every character of the key is a hexadecimal digit (upper case).
bool CheckHexDigits(const QString& key);

// The check character of a source text: three times the value of each
// character at an odd position (counted from 1) plus the value of each at an
// even position, modulo 36, as a character of the alphabet. A character's
// value is its position in the alphabet, -1 when it is not in it.
QChar ComputeCheckChar(const QString& source);

}
