#pragma once

#include <QDateTime>
#include <QString>

namespace kit {

// A date and time in the system's general date format: the short date, a
// blank and the time, "15.12.2026 04:23:52".
QString generalDateText(const QDateTime& moment);

}
