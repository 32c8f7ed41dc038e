/*
 * Checks seriesname::isSafe: plain names, blanks, dashes, dots and empty pass. Separators, drive
 * colons, "..", control characters, wildcards, quotes, angle brackets and pipes fail.
 */
#include "tools/flash/SeriesName.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

TEST(SeriesName, RefusesWhatWouldLeadElsewhere)
{
    for (const QString& series : {u"K40"_s, u"E 60"_s, u"R50-2"_s, u"x.y"_s, QString()})
        EXPECT_TRUE(seriesname::isSafe(series)) << series.toStdString();
    for (const QString& series : {u"..\\X"_s, u"a/b"_s, u"C:x"_s, u".."_s, u"K40\x01"_s, u"K\n40"_s, u"K*"_s, u"K?"_s,
                                 u"\"K\""_s, u"<K>"_s, u"K|x"_s})
        EXPECT_FALSE(seriesname::isSafe(series)) << series.toStdString();
}

}
}
