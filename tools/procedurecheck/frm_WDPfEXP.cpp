/*
 * One loop builds both folder rows: each row's label, editable list and "..." button are created
 * together. The button's slot captures the row index by value, so one handler serves both rows.
 * "Abbruch" rejects the dialog, and the window itself never reads the lists back.
 */
#include "tools/procedurecheck/frm_WDPfEXP.h"

#include "core/helpers/BrowseForFolder.h"
#include "platform/widgets/EditableList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar {

frm_WDPfEXP::frm_WDPfEXP(kit::FolderDialog& folders, QWidget* parent)
    : QDialog(parent)
    , folders_(folders)
{
    setWindowTitle(u"WDP im \"Expert Mode\" flashen."_s);

    auto* grid = new QGridLayout(this);
    const QString captions[] = {u"Ordner des WDP wählen:"_s, u"ZB auswählen:"_s};
    for (int index = 0; index < 2; ++index) {
        auto* label = new QLabel(captions[index], this);
        Combo1[index] = new QComboBox(this);
        kit::makeEditable(*Combo1[index]);
        Combo1[index]->setInsertPolicy(QComboBox::NoInsert);
        // The list is made wide enough for about forty "x" characters in its font.
        Combo1[index]->setMinimumWidth(Combo1[index]->fontMetrics().horizontalAdvance(QString(40, u'x')));
        label->setBuddy(Combo1[index]);
        Command2[index] = new QPushButton(u"..."_s, this);
        Command2[index]->setAutoDefault(false);
        Command2[index]->setMaximumWidth(Command2[index]->fontMetrics().horizontalAdvance(u"......"_s) + 16);
        // The tooltip is the caption without its trailing colon.
        Command2[index]->setToolTip(captions[index].chopped(1));
        // Grid row index*2 holds the label across both columns and row index*2+1 holds the list
        // and button. Rows 0 to 3 are therefore taken, and the cancel button goes in row 4.
        grid->addWidget(label, index * 2, 0, 1, 2);
        grid->addWidget(Combo1[index], index * 2 + 1, 0);
        grid->addWidget(Command2[index], index * 2 + 1, 1);
        connect(Command2[index], &QPushButton::clicked, this, [this, index] { Command2_Click(index); });
    }
    Command1 = new QPushButton(u"Abbruch"_s, this);
    Command1->setAutoDefault(false);
    grid->addWidget(Command1, 4, 0, 1, 2, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &frm_WDPfEXP::Command1_Click);
}

void frm_WDPfEXP::Command2_Click(int index)
{
    QComboBox& row = *Combo1[static_cast<std::size_t>(index)];
    const QString text = row.currentText();
    row.addItem(BrowseForFolder(folders_, text));
    // Adding to the list leaves the row's text as it was.
    row.setEditText(text);
}

void frm_WDPfEXP::Command1_Click()
{
    reject();
}

}
