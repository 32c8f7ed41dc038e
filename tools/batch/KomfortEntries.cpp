#include "tools/batch/KomfortEntries.h"

#include "common/ini/IniAccess.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace quilmar {

bool writeKomfortEntries(kit::IniAccess& ini, const QString& file, double count)
{
    if (!ini.WriteIni(u"FGNUMMER"_s, u"FGN"_s, VehicleNumberPlaceholder, file))
        return false;
    // All numbers first, then all addresses: each key then goes to the end
    // of the file, an append, and the file holds the same bytes as with the
    // pairs written in turn, where each number moved every address behind
    // it and the cost grew with the square of the count.
    const auto last = static_cast<int>(std::nearbyint(count - 1));
    const auto entry = [](int index) { return u"%1"_s.arg(index, 4, 10, QChar(u'0')); };
    for (int index = 0; index <= last; ++index) {
        if (!ini.WriteIni(u"ZBNUMMER"_s, u"ZBN"_s + entry(index), u"0000000"_s, file))
            return false;
    }
    for (int index = 0; index <= last; ++index) {
        if (!ini.WriteIni(u"SGADRESSE"_s, u"SGADR"_s + entry(index), u"00"_s, file))
            return false;
    }
    return true;
}

}
