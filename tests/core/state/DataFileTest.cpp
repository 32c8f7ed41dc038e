/*
 * Table-driven test of how datafile::listItems splits a comma-separated value into items, dropping
 * the empty ones.
 */
#include "core/state/DataFile.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ListCase {
    QString value;
    QStringList items;
};

class DataFileList : public testing::TestWithParam<ListCase> {};

TEST_P(DataFileList, SplitsAtCommasAndSkipsEmptyItems)
{
    EXPECT_EQ(quilmar::datafile::listItems(GetParam().value), GetParam().items);
}

// Cases cover trailing, leading and doubled commas, a lone comma, a null string and a single item;
// "host 1" shows that items are not trimmed.
INSTANTIATE_TEST_SUITE_P(Table, DataFileList,
    testing::Values(ListCase{u"STD:CAN,ENET,"_s, {u"STD:CAN"_s, u"ENET"_s}},
        ListCase{u"STD:CAN"_s, {u"STD:CAN"_s}},
        ListCase{u","_s, {}},
        ListCase{QString(), {}},
        ListCase{u"K40,,K41,"_s, {u"K40"_s, u"K41"_s}},
        ListCase{u",REMOTE:BRIMO,host 1,"_s, {u"REMOTE:BRIMO"_s, u"host 1"_s}}));

}
