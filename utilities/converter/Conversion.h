#pragma once

#include <QString>

namespace zifferon {

// Shown in the other boxes when the typed text needs more than 32 bits.
inline const QString OverflowMarker = QStringLiteral("Überlauf");
// Shown in the number boxes when a typed character has no Windows-1252 code.
inline const QString NotWindows1252Marker = QStringLiteral("kein Windows-1252");

// The texts of the three boxes: decimal, hexadecimal and two characters.
// Character codes are those of Windows-1252, the kit's texts (128 is "€");
// its five unassigned codes (129, 141, 143, 144, 157) stand for the control
// characters of the same number, as when the kit reads its files.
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
