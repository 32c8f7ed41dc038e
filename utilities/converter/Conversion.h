#pragma once

#include <QString>

namespace zifferon {

// Shown in the other boxes when the typed text needs more than 32 bits.
inline const QString OverflowMarker = QStringLiteral("Überlauf");
// Shown in the number boxes when a typed character has no Latin-1 code.
inline const QString NotLatin1Marker = QStringLiteral("kein Latin-1");

// The texts of the three boxes: decimal, hexadecimal and two characters.
struct Boxes {
    QString decimal;
    QString hex;
    QString characters;

    bool operator==(const Boxes&) const = default;
};

// Each returns all three boxes after the user typed `text` into one of them;
// the typed box keeps the text as typed.
Boxes afterDecimalTyped(const QString& text);
Boxes afterHexTyped(const QString& text);
Boxes afterCharactersTyped(const QString& text);

}
