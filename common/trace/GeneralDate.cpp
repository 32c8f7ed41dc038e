#include "common/trace/GeneralDate.h"

#include <QLocale>

namespace kit {

namespace {

// The locale's long time format without its time-zone field: the general
// date shows the time only.
QString timeWithoutZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            result += c;
    }
    return result.trimmed();
}

}

QString generalDateText(const QDateTime& moment)
{
    const QLocale locale;
    QString text = locale.toString(moment.date(), QLocale::ShortFormat) + u' '
        + locale.toString(moment.time(), timeWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    // Newer locale data separates "PM" by a narrow no-break space, which the
    // trace files' 8-bit text cannot hold.
    text.replace(QChar(0x202F), u' ');
    text.replace(QChar(0x00A0), u' ');
    return text;
}

}
