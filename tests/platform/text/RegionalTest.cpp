/*
 * Checks that kit::text writes dates, times and decimals in German form while the default locale
 * is US English. It then sets the C locale back as the default, so later tests see the usual one.
 */
#include "platform/text/Regional.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The German forms, whatever the machine's own language.
TEST(Regional, DatesTimesAndNumbersReadAsOnAGermanWorkstation)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(kit::text::shortDateText(QDate(2026, 12, 15)), u"15.12.2026"_s);
    EXPECT_EQ(kit::text::shortDateText(QDate(2027, 1, 2)), u"02.01.2027"_s);
    EXPECT_EQ(kit::text::timeText(QTime(4, 23, 52)), u"04:23:52"_s);
    EXPECT_EQ(kit::text::timeText(QTime(21, 5, 0)), u"21:05:00"_s);
    EXPECT_EQ(kit::text::regionalLocale().toString(0.08, 'f', 2), u"0,08"_s);
    EXPECT_EQ(kit::text::regionalLocale().toDouble(u"12,5"_s), 12.5);
    QLocale::setDefault(QLocale::c());
}

}
