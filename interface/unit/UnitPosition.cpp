/*
 * Keeps the unit box's selected row as decimal text across a refill of the list.
 */
#include "interface/unit/UnitPosition.h"

#include "core/controls/ControlValue.h"
#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

#include <QComboBox>

#include <algorithm>

namespace quilmar {

QString rememberUnitPosition(const QComboBox& units)
{
    return QString::number(std::max(units.currentIndex(), 0));
}

void restoreUnitPosition(QComboBox& units, const QString& position, const std::function<void()>& Combo3_Click)
{
    // Text that is not a number reads as 0, so it restores the first entry when the list has one.
    const int index = position.toInt();
    if (index < 0 || index >= units.count())
        throw kit::appError(380);
    setAndRun(units, index, Combo3_Click);
}

}
