/*
 * Checks the archive folder base built from a user name and a moment, and which typed names
 * acceptableName lets through.
 */
#include "interface/traces/ArchiveNames.h"

#include "tests/support/QStringPrinter.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::archive {
namespace {

const QDateTime moment(QDate(2026, 12, 14), QTime(14, 35, 7));

// The short date as a German workstation writes it, whatever the machine's
// language; what a folder name cannot hold becomes "-".
TEST(ArchiveNames, BaseHoldsUserDateHourAndMinute)
{
    // An English default locale shows that the date format does not follow the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(archiveBase(u"tester"_s, moment), u"tester_14.12.2026_14-35"_s);
    EXPECT_EQ(archiveBase(u"a|b"_s, QDateTime(QDate(2026, 1, 2), QTime(9, 5))), u"a-b_02.01.2026_09-05"_s);
    // Restores the C locale so later tests are unaffected.
    QLocale::setDefault(QLocale::c());
}

TEST(ArchiveNames, TypedNamesThatCouldLeaveTheTraceFolderAreRefused)
{
    // Plain text, dots, dashes, spaces and the empty name pass. Path separators, drive colons, any
    // "..", control characters, wildcards, quotes, angle brackets and pipes fail.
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
