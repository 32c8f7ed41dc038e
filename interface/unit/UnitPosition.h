#pragma once

#include <QString>

#include <functional>

class QComboBox;

namespace quilmar {

// The interface selection refills the unit list and keeps the unit's
// position across it: remembered as decimal text (0 for the first entry, and
// also when none is selected), then selected again, which runs the unit
// list's handler as the user's choice would. A position the refilled list
// does not have throws 380 "Unzulässiger Eigenschaftswert".
QString rememberUnitPosition(const QComboBox& units);
void restoreUnitPosition(QComboBox& units, const QString& position, const std::function<void()>& Combo3_Click);

}
