/*
 * Checks the multi-flash status text helpers: rows become lines numbered from one, with fields
 * joined by two blanks and a trailing empty line, and per-instance file names are built from a
 * folder, a number and an extension.
 */
#include "tools/multiflash/JobFile.h"
#include "tools/multiflash/StatusTables.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::multiflash {
namespace {

TEST(StatusTablesTest, RowsAreNumberedFromOneAndJoinedByTwoBlanks)
{
    EXPECT_EQ(instanceTableLines({{u"VEXA"_s, u"_"_s, true}, {QString(), QString(), false}}),
              (QStringList {u"1  True  VEXA  _"_s, u"2  False    "_s, QString()}));
    EXPECT_EQ(jobTableLines({{1, JobState::Finished, u"OK"_s}, {2, JobState::Waiting, QString()}}),
              (QStringList {u"1  1  2  OK"_s, u"2  2  0  "_s, QString()}));
    EXPECT_EQ(jobTableLines({}), QStringList {QString()});
}

TEST(StatusTablesTest, InstanceFilesCarryTheNumberRightAfterMbe000)
{
    EXPECT_EQ(instanceFile(u"C:\\B"_s, 1, u".CTL"_s), u"C:\\B\\MBE0001.CTL"_s);
    // The number is not padded, so 12 follows MBE000 directly, giving MBE00012.
    EXPECT_EQ(instanceFile(u"C:\\B"_s, 12, u".prt"_s), u"C:\\B\\MBE00012.prt"_s);
    EXPECT_EQ(fatalCopy(u"C:\\B"_s, 2, 4), u"C:\\B\\MBE0002_err_JOB4.prt"_s);
}

}
}
