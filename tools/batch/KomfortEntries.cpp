#include "tools/batch/KomfortEntries.h"

#include "common/ini/IniAccess.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace quilmar {

bool writeKomfortEntries(kit::IniAccess& ini, const QString& file, double count)
{
    if (!ini.WriteIni(u"FGNUMMER"_s, u"FGN"_s, VehicleNumberPlaceholder, file))
        return false;
    const auto last = static_cast<int>(std::nearbyint(count - 1));
    for (int index = 0; index <= last; ++index) {
        const QString number = u"%1"_s.arg(index, 4, 10, QChar(u'0'));
        if (!ini.WriteIni(u"ZBNUMMER"_s, u"ZBN"_s + number, u"0000000"_s, file)
            || !ini.WriteIni(u"SGADRESSE"_s, u"SGADR"_s + number, u"00"_s, file))
            return false;
    }
    return true;
}

}
