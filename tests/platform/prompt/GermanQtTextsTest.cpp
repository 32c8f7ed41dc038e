/*
 * Checks that after kit::loadGermanQtTexts the standard buttons of a QMessageBox have German
 * captions, even with the default locale set to US English.
 */
#include "platform/prompt/GermanQtTexts.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The caption without its access-key marker.
QString caption(const QAbstractButton* button)
{
    // Stripping every '&' lets a caption match whichever letter carries the access key.
    return button->text().remove(u'&');
}

TEST(GermanQtTexts, StandardButtonsReadGermanWhateverTheMachinesLanguage)
{
    // With US English set first, German captions can only come from the loaded texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(kit::loadGermanQtTexts(*qApp));

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    EXPECT_EQ(caption(box.button(QMessageBox::Yes)), u"Ja"_s);
    EXPECT_EQ(caption(box.button(QMessageBox::No)), u"Nein"_s);
    EXPECT_EQ(caption(box.button(QMessageBox::Cancel)), u"Abbrechen"_s);
    EXPECT_EQ(caption(box.button(QMessageBox::Ok)), u"OK"_s);
}

}
