#include "utilities/converter/Form1.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zifferon {
namespace {

QStringList texts(const Form1& form)
{
    return {form.Text1[0]->text(), form.Text1[1]->text(), form.Text1[2]->text()};
}

TEST(ConverterWindowTest, StartsWithZerosAndItsCaptions)
{
    Form1 form;
    EXPECT_EQ(form.windowTitle(), "Dezimal Hex Ascii");
    EXPECT_EQ(texts(form), QStringList({"0", "0", "0"}));
    EXPECT_EQ(form.Label1[0]->text(), "dezimal");
    EXPECT_EQ(form.Label1[1]->text(), "hex");
    EXPECT_EQ(form.Label1[2]->text(), "ascii");
    // Which face font matching resolves that to depends on the machine's fonts.
    EXPECT_EQ(form.Label1[0]->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

// Each box the user types into keeps the text as typed; the boxes the
// update fills start no further update.
TEST(ConverterWindowTest, TypingUpdatesTheOtherBoxesOnly)
{
    Form1 form;
    form.Text1[1]->clear();
    QTest::keyClicks(form.Text1[1], "41");
    EXPECT_EQ(texts(form), QStringList({"65", "41", QString(QChar(u'A')) + QChar(0)}));

    form.Text1[2]->clear();
    QTest::keyClicks(form.Text1[2], "AB");
    EXPECT_EQ(texts(form), QStringList({"16706", "4142", "AB"}));

    form.Text1[0]->clear();
    QTest::keyClicks(form.Text1[0], "99999999999");
    EXPECT_EQ(texts(form), QStringList({"99999999999", "Überlauf", "Überlauf"}));

    form.Text1[0]->setText("65");
    EXPECT_EQ(form.Text1[1]->text(), "Überlauf");
}

}
}
