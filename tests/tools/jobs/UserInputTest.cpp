/*
 * Checks isSeries against typed series names that are taken and names that are refused: empty
 * text, ";", quotes, a tab, a line break and some non-ASCII symbols.
 */
#include "tools/jobs/UserInput.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// A series is taken unless it could change a job's arguments.
TEST(UserInput, ASeriesIsRefusedOnlyForWhatCouldChangeTheArguments)
{
    const struct {
        QString series;
        bool taken;
    } cases[] = {
        {u"K40"_s, true},      {u"K40_2"_s, true},     {u"Lm_k40-2"_s, true}, {u"E 90"_s, true},
        {u"Büro€"_s, true},    {QString(), false},     {u"K40;2"_s, false},   {u"K\"40"_s, false},
        {u"K'40"_s, false},    {u"K40\t"_s, false},    {u"K40\r\n"_s, false}, {u"K40Ω"_s, false},
        {u"K40🙂"_s, false},
    };
    // The streamed name tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(isSeries(c.series), c.taken) << c.series.toStdString();
}

}
}
