/*
 * Rewrites the typed ZB number and judges it. check runs NormalizeZbNumber and then passes,
 * turning the AppError from an unreadable text into a refusal text.
 */
#include "tools/flash/ZbNumber.h"

#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace quilmar::zbnumber {

namespace {

QString integerPart(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        throw kit::appError(13);
    // "+ 0.0" turns the floor of a small negative fraction's "-0" into "0".
    return QString::number(std::floor(value) + 0.0, 'f', 0);
}

}

QString NormalizeZbNumber(const QString& text, const QLocale& locale)
{
    if (text.startsWith(u'0')) {
        // Kept as typed because integerPart would read it as 0, giving "00" + "0" = "000", which
        // fails the length.
        if (text == u"0000000"_s)
            return text;
        if (text.startsWith(u"00"_s))
            return u"00"_s + integerPart(text, locale);
        return u"0"_s + integerPart(text, locale);
    }
    return integerPart(text, locale);
}

Checked check(const QString& text, const QLocale& locale)
{
    try {
        const QString number = NormalizeZbNumber(text, locale);
        // An empty refusal is the sign that the number passed.
        return {number, passes(number) ? QString() : LengthMessage};
    } catch (const kit::AppError& error) {
        return {QString(), error.description};
    }
}

}
