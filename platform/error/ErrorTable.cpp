/*
 * Maps the kit's error numbers to fixed German descriptions by a linear search of a constant
 * table.
 */
#include "platform/error/ErrorTable.h"

#include <algorithm>
#include <iterator>

namespace kit {

namespace {

// One row of the table; the description views a string literal, so it lives for the whole program.
struct Entry {
    int number;
    std::string_view description;
};

// The numbers are those of the Windows kit, which peers and traces rely on.
constexpr Entry table[] = {
    {5, "Ungültiger Prozeduraufruf oder ungültiges Argument"},
    {7, "Nicht genügend Speicher"},
    {9, "Index außerhalb des gültigen Bereichs"},
    {13, "Typen unverträglich"},
    {48, "Fehler beim Laden der DLL"},
    {53, "Datei nicht gefunden"},
    {58, "Datei existiert bereits"},
    {61, "Datenträger voll"},
    {70, "Zugriff verweigert"},
    {75, "Fehler beim Zugriff auf Pfad/Datei"},
    {76, "Pfad nicht gefunden"},
    {94, "Unzulässige Verwendung von Null"},
    {380, "Unzulässiger Eigenschaftswert"},
    {383, "Eigenschaft 'Text' ist schreibgeschützt"},
    {453, "DLL-Einsprungpunkt nicht gefunden"},
};

}

std::string_view errorDescription(int number)
{
    const auto entry = std::find_if(std::begin(table), std::end(table), [number](const Entry& e) { return e.number == number; });
    // A number not in the table, such as 6, yields an empty view, which callers take as no
    // description.
    return entry == std::end(table) ? std::string_view() : entry->description;
}

}
