#pragma once

#include <QDateTime>
#include <QString>

namespace kit {

// A date and time in the system's general date format: the short date, a
// blank and the long time of the default locale (the time without its zone).
QString generalDateText(const QDateTime& moment);

}
