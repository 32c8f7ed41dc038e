#include "platform/text/Regional.h"

using namespace Qt::StringLiterals;

namespace kit::text {

QLocale regionalLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

// Fixed forms rather than Qt's German ones, whose short date has a
// two-digit year.
QString shortDateText(const QDate& date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

QString timeText(const QTime& time)
{
    return time.toString(u"HH:mm:ss"_s);
}

}
