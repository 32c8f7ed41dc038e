#include "tools/flash/ZbNumber.h"

#include "platform/error/AppError.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// Typed text → the rewritten text and whether it passes; none: not a number.
struct ZbCase {
    QString typed;
    std::optional<QString> rewritten;
    bool passes;
};

void expectRule(const ZbCase& c, const QLocale& locale)
{
    SCOPED_TRACE("typed \"" + c.typed.toStdString() + "\" in " + locale.name().toStdString());
    if (!c.rewritten) {
        try {
            zbnumber::NormalizeZbNumber(c.typed, locale);
            ADD_FAILURE() << "read as a number";
        } catch (const kit::AppError& error) {
            EXPECT_EQ(error.number, 13);
            EXPECT_EQ(error.description, u"Typen unverträglich"_s);
        }
        return;
    }
    const QString rewritten = zbnumber::NormalizeZbNumber(c.typed, locale);
    EXPECT_EQ(rewritten, *c.rewritten);
    EXPECT_EQ(zbnumber::passes(rewritten), c.passes);
}

TEST(ZbNumber, RewritesByTheLeadingZerosAndChecksTheLength)
{
    const ZbCase cases[] = {
        {u"0012345"_s, u"0012345"_s, true},   // two leading zeros and five digits
        {u"0123456"_s, u"0123456"_s, true},   // one leading zero and six digits
        {u"1234567"_s, u"1234567"_s, true},   // seven digits
        {u"0000000"_s, u"0000000"_s, true},
        {u"0001234"_s, u"001234"_s, false},   // three leading zeros lose one
        {u"123"_s, u"123"_s, false},
        {u"-123456"_s, u"-123456"_s, true},   // a minus sign and six digits
        {u"00000"_s, u"000"_s, false},
        {u"0"_s, u"00"_s, false},
        {u"1e6"_s, u"1000000"_s, true},
        {u" 123456"_s, u"123456"_s, false},
        {u"-0.5"_s, u"-1"_s, false},          // down to the next whole number
        {u"0.5"_s, u"00"_s, false},
        {QString(), std::nullopt, false},
        {u"12a4567"_s, std::nullopt, false},
        {u"00abc"_s, std::nullopt, false},
        {u"inf"_s, std::nullopt, false},
    };
    for (const ZbCase& c : cases)
        expectRule(c, QLocale::c());
}

// The number is read in the user's number format.
TEST(ZbNumber, ReadsTheUsersNumberFormat)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    expectRule({u"12345,6"_s, u"12345"_s, false}, german);
    expectRule({u"0123456,9"_s, u"0123456"_s, true}, german);
    expectRule({u"12345.6"_s, u"12345"_s, false}, QLocale::c());
}

}
}
