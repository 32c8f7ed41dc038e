/*
 * Creates and reads the OBD unit file. create writes a dated header line and then the default
 * sections. units lists every unit whose PORT key is set.
 */
#include "interface/selection/ObdIni.h"

#include "common/ini/IniAccess.h"
#include "common/trace/GeneralDate.h"
#include "interface/unit/Unit.h"
#include "platform/error/AppError.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr int unitCount = 16;

}

ObdIni::ObdIni(kit::FileOperations& files, kit::IniAccess& ini, QString path)
    : files_(files)
    , ini_(ini)
    , path_(std::move(path))
{
}

bool ObdIni::create(const QDateTime& now)
{
    try {
        // An AppError from creating the file returns false before any key is written; other
        // exceptions pass through.
        files_.createNewFile(path_, {u";OBD.INI durch Quilmar erzeugt."_s + kit::generalDateText(now)});
    } catch (const kit::AppError&) {
        return false;
    }
    // Two units result: the OBD unit on COM1 with retry, and unit A on COM2.
    ini_.WriteIni(u"OBD"_s, u"PORT"_s, u"COM1"_s, path_);
    ini_.WriteIni(u"OBD"_s, u"Hardware"_s, u"OBD"_s, path_);
    ini_.WriteIni(u"OBD"_s, u"RETRY"_s, u"ON"_s, path_);
    ini_.WriteIni(u"UNIT_A"_s, u"PORT"_s, u"COM2"_s, path_);
    ini_.WriteIni(u"UNIT_A"_s, u"Hardware"_s, u"OBD"_s, path_);
    return true;
}

QStringList ObdIni::units()
{
    QStringList units;
    // Position 0 is read under the OBD section, not under "UNIT_" plus its name.
    if (!ini_.ReadIni(u"OBD"_s, u"PORT"_s, path_).isEmpty())
        units += unitName(0);
    // Positions 1 to 15 are read under "UNIT_" plus the unit's name; a unit counts when its PORT
    // is not empty, so after create both OBD and UNIT_A qualify.
    for (int position = 1; position < unitCount; ++position) {
        const QString unit = unitName(position);
        if (!ini_.ReadIni(u"UNIT_"_s + unit, u"PORT"_s, path_).isEmpty())
            units += unit;
    }
    return units;
}

}
