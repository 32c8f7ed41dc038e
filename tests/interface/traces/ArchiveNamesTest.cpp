#include "interface/traces/ArchiveNames.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::archive {
namespace {

class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

const QDateTime moment(QDate(2026, 12, 14), QTime(14, 35, 7));

TEST(ArchiveNames, BaseHoldsUserDateHourAndMinute)
{
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(archiveBase(u"tester"_s, moment), u"tester_14.12.26_14-35"_s);
}

// The locale's "/" and ":" cannot stand in a folder name; the rest of the
// text, however the locale writes its time, stays.
TEST(ArchiveNames, BaseReplacesWhatAFolderNameCannotHold)
{
    const DefaultLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(archiveBase(u"tester"_s, moment), u"tester_12-14-26_2--5-"_s);
    EXPECT_EQ(archiveBase(u"a|b"_s, QDateTime(QDate(2026, 1, 2), QTime(10, 5))), u"a-b_1-2-26_10-05"_s);
}

TEST(ArchiveNames, TypedNamesThatCouldLeaveTheTraceFolderAreRefused)
{
    const std::pair<QString, bool> names[] = {
        {u"K40 Lauf 2"_s, true},   {u"v-ap_np.1"_s, true},  {QString(), true},
        {u"..\\x"_s, false},       {u"a/b"_s, false},       {u"C:x"_s, false},
        {u"a\\b"_s, false},        {u".."_s, false},        {u"a..b"_s, false},
        {u"a\tb"_s, false},        {u"a\nb"_s, false},      {QString(QChar(0x7f)), false},
        {u"x*"_s, false},          {u"x?"_s, false},        {u"\"x\""_s, false},
        {u"<x>"_s, false},         {u"x|y"_s, false},
    };
    for (const auto& [name, accepted] : names)
        EXPECT_EQ(acceptableName(name), accepted) << name.toStdString();
}

}
}
