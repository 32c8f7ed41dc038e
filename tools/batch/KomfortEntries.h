#pragma once

#include <QString>

namespace kit {
class IniAccess;
}

namespace quilmar {

// The vehicle identification number that the user replaces in a new control file.
inline const QString VehicleNumberPlaceholder = QStringLiteral("ZZKAA00000AA00000");

// Fills a new BatchKom.CTL key by key through WriteIni: [FGNUMMER] FGN, then
// [ZBNUMMER] ZBNkkkk for each entry, then [SGADRESSE] SGADRkkkk for each, kkkk
// running from "0000" to the count less one (a half taken to the even
// neighbour).
// Stops at the first write that fails, which has shown its box; false then.
bool writeKomfortEntries(kit::IniAccess& ini, const QString& file, double count);

}
