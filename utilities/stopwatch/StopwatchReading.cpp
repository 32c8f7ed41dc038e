#include "utilities/stopwatch/StopwatchReading.h"

namespace lumitak {

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// value / divisor in hundredths, rounded half up in integers so that, for
// example, 3618 s gives 1,01 h and not the 1,00 that binary 1.005 would.
QString hundredths(qint64 value, qint64 divisor, const QLocale& locale)
{
    const qint64 rounded = (value * 200 + divisor) / (2 * divisor);
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const qint64 fraction = rounded % 100;
    return plain.toString(rounded / 100) + plain.decimalPoint() + (fraction < 10 ? plain.zeroDigit() : QString())
        + plain.toString(fraction);
}

}

StopwatchReading readingOf(std::chrono::seconds elapsed, const QLocale& locale)
{
    const qint64 total = elapsed.count();
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    return {
        twoDigits(hours),
        twoDigits(minutes),
        twoDigits(seconds),
        QString::number(total),
        hundredths(total, 60, locale),
        hundredths(total, 3600, locale),
    };
}

}
