#pragma once

#include <QString>

namespace quilmar {

// The unit list of the OBD settings window frm_OBD, which the selection of
// "STD:OBD" fills; touching it sets that window up.
class ObdUnitList {
public:
    virtual ~ObdUnitList() = default;

    virtual void clearObdUnits() = 0;
    virtual void addObdUnit(const QString& unit) = 0;
};

}
