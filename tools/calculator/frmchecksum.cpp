/*
 * Builds the check-character dialog: an input box, a framed result label and six buttons in a
 * fixed-size grid. Each of the four kind buttons passes its prefix to the shared Calculate step.
 * Calculate hands the box text to checksum::Calculate and writes the key back as it was read. It
 * then shows either the check character in the label or the failure in a box through the prompter.
 * The clear button empties both fields, and every path ends with the focus in the input box.
 */
#include "tools/calculator/frmchecksum.h"

#include "platform/prompt/Prompter.h"
#include "tools/calculator/CheckCharacter.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// Each button gets the dialog as its Qt parent, so it is deleted with the dialog; the tooltip
// gives the kind's full name.
QPushButton* button(QWidget* parent, const QString& caption, const QString& toolTip)
{
    auto* result = new QPushButton(caption, parent);
    result->setToolTip(toolTip);
    // Enter in the input box presses no button.
    result->setAutoDefault(false);
    return result;
}

}

frmchecksum::frmchecksum(kit::Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , prompter_(prompter)
{
    setWindowTitle(u"Berechnung Checksumme"_s);

    auto* inputLabel = new QLabel(u"Eingabe:"_s, this);
    Txt_Eingabefeld = new QLineEdit(this);
    Txt_Eingabefeld->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Room for a vehicle identification number and a little more.
    Txt_Eingabefeld->setMinimumWidth(Txt_Eingabefeld->fontMetrics().horizontalAdvance(QString(20, u'W')));
    inputLabel->setBuddy(Txt_Eingabefeld);
    auto* resultLabel = new QLabel(u"Prüfzeichen:"_s, this);
    Lbl_Ergebnisfeld = new QLabel(this);
    Lbl_Ergebnisfeld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont resultFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    resultFont.setBold(true);
    resultFont.setPointSizeF(resultFont.pointSizeF() * 1.5);
    Lbl_Ergebnisfeld->setFont(resultFont);
    Lbl_Ergebnisfeld->setAlignment(Qt::AlignCenter);
    // Wide enough for two wide characters of the enlarged bold font, plus 8 pixels of margin.
    Lbl_Ergebnisfeld->setMinimumWidth(Lbl_Ergebnisfeld->fontMetrics().horizontalAdvance(u"WW"_s) + 8);

    Cmd_FGNR = button(this, u"FG-Nr"_s, u"Fahrgestellnummer"_s);
    Cmd_GM = button(this, u"GM"_s, u"GM-Schlüssel"_s);
    Cmd_SA = button(this, u"SA"_s, u"SA-Schlüssel"_s);
    Cmd_VN = button(this, u"VN"_s, u"VN-Schlüssel"_s);
    Cmd_Leer = button(this, u"Löschen"_s, u"Eingabe löschen"_s);
    Cmd_Ende = button(this, u"Ende"_s, u"Beenden"_s);

    auto* grid = new QGridLayout(this);
    grid->addWidget(inputLabel, 0, 0);
    grid->addWidget(Txt_Eingabefeld, 0, 1, 1, 3);
    grid->addWidget(resultLabel, 1, 0);
    grid->addWidget(Lbl_Ergebnisfeld, 1, 1, Qt::AlignLeft);
    int column = 0;
    // The post-increment puts the first kind button in column 0 and the last in column 3 of row 2.
    for (QPushButton* kind : {Cmd_FGNR, Cmd_GM, Cmd_SA, Cmd_VN})
        grid->addWidget(kind, 2, column++);
    grid->addWidget(Cmd_Leer, 3, 2);
    grid->addWidget(Cmd_Ende, 3, 3);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Cmd_FGNR, &QPushButton::clicked, this, &frmchecksum::Cmd_FGNR_Click);
    connect(Cmd_GM, &QPushButton::clicked, this, &frmchecksum::Cmd_GM_Click);
    connect(Cmd_SA, &QPushButton::clicked, this, &frmchecksum::Cmd_SA_Click);
    connect(Cmd_VN, &QPushButton::clicked, this, &frmchecksum::Cmd_VN_Click);
    connect(Cmd_Leer, &QPushButton::clicked, this, &frmchecksum::Cmd_Leer_Click);
    connect(Cmd_Ende, &QPushButton::clicked, this, &frmchecksum::Cmd_Ende_Click);
}

void frmchecksum::Cmd_FGNR_Click()
{
    Calculate(checksum::VehicleNumber);
}

void frmchecksum::Cmd_GM_Click()
{
    Calculate(checksum::GmKey);
}

void frmchecksum::Cmd_SA_Click()
{
    Calculate(checksum::SaKey);
}

void frmchecksum::Cmd_VN_Click()
{
    Calculate(checksum::VnKey);
}

void frmchecksum::Cmd_Leer_Click()
{
    Txt_Eingabefeld->clear();
    Lbl_Ergebnisfeld->clear();
    Txt_Eingabefeld->setFocus();
}

void frmchecksum::Cmd_Ende_Click()
{
    close();
}

void frmchecksum::Calculate(const QString& prefix)
{
    // Cleared first, so a failed calculation leaves no earlier check character on show.
    Lbl_Ergebnisfeld->clear();
    const checksum::Calculation calculation = checksum::Calculate(prefix, Txt_Eingabefeld->text());
    // The key is written back on failure too, so the box shows the upper-cased and padded form
    // that was checked.
    Txt_Eingabefeld->setText(calculation.key);
    if (calculation.failure.isEmpty())
        Lbl_Ergebnisfeld->setText(calculation.checkCharacter);
    else
        prompter_.message(calculation.failure, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
    Txt_Eingabefeld->setFocus();
}

}
