/*
 * Tests the mapping between unit letters and indexes, and the remembering and restoring of a unit
 * list's position as text. The position is saved as the index, not the entry, and is restored by
 * index into the refilled list before the handler runs.
 */
#include "interface/unit/Unit.h"
#include "interface/unit/UnitPosition.h"
#include "platform/error/AppError.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

TEST(Unit, NamesAndIndexes)
{
    // Every index survives a round trip through its name.
    for (int index = 0; index < UnitCount; ++index)
        EXPECT_EQ(unitIndex(unitName(index)), index);
    EXPECT_EQ(unitName(0), u"_"_s);
    EXPECT_EQ(unitName(3), u"C"_s);
    EXPECT_EQ(unitName(15), u"O"_s);
    // Rejects the empty string, a letter past the range, lower case, two letters, and "@".
    for (const QString& text : {QString(), u"P"_s, u"a"_s, u"AB"_s, u"@"_s})
        EXPECT_FALSE(unitIndex(text)) << text.toStdString();
}

TEST(UnitPosition, IsKeptAcrossARefillAndRunsTheUnitHandler)
{
    QComboBox units;
    units.addItems({u"_"_s, u"A"_s, u"C"_s});
    units.setCurrentIndex(2);
    // The position is the current index as decimal text.
    const QString position = rememberUnitPosition(units);
    EXPECT_EQ(position, u"2"_s);

    units.clear();
    units.addItems({u"_"_s, u"B"_s, u"C"_s});
    int handled = 0;
    // Index 2 of the refilled list is C. The handler runs once, after the selection.
    restoreUnitPosition(units, position, [&] {
        ++handled;
        EXPECT_EQ(units.currentText(), u"C"_s) << "selected before the handler runs";
    });
    EXPECT_EQ(handled, 1);
}

TEST(UnitPosition, NoneSelectedCountsAsTheFirst)
{
    QComboBox units;
    // With nothing selected, the index -1 is saved as "0".
    EXPECT_EQ(rememberUnitPosition(units), u"0"_s);
}

TEST(UnitPosition, APositionTheRefilledListLacksIsAFailure)
{
    QComboBox units;
    units.addItem(u"_"_s);
    int handled = 0;
    // Both positions lie past the one-entry list and fail with error 380 and its description.
    for (const QString& position : {u"1"_s, u"5"_s}) {
        try {
            restoreUnitPosition(units, position, [&] { ++handled; });
            ADD_FAILURE() << "no failure for position " << position.toStdString();
        } catch (const kit::AppError& error) {
            EXPECT_EQ(error.number, 380);
            EXPECT_EQ(error.description, u"Unzulässiger Eigenschaftswert"_s);
        }
    }
    units.clear();
    // Even position 0 fails when the list is empty.
    EXPECT_THROW(restoreUnitPosition(units, u"0"_s, [&] { ++handled; }), kit::AppError) << "an empty list";
    // A failed restore never runs the handler and leaves the selection unchanged.
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(units.currentIndex(), -1);
}

}
}
