/*
 * A dialog that shows the entries of an address book in a list and lets the user load, save,
 * delete or clear them through three text fields for name, account and telephone. The constructor
 * builds the widgets, connects each button and the list to its handler, and fills the list before
 * returning. Every handler asks addressFile_ for the file name when it runs, so a changed file
 * name shows on the next refresh. Clicking the list, Save and Delete run their work inside guarded
 * with the prompter. A successful save or delete empties the fields and refills the list from the
 * file.
 */
#include "messenger/frm_address_administration.h"

#include "messenger/Guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace munvale {

frm_address_administration::frm_address_administration(AddressBook& addressBook, kit::Prompter& prompter,
    std::function<QString()> addressFile, QWidget* parent)
    : QDialog(parent)
    , addressBook_(addressBook)
    , prompter_(prompter)
    , addressFile_(std::move(addressFile))
{
    setWindowTitle(u"Adressen Verwaltung"_s);

    Frame1 = new QGroupBox(this);
    auto* fields = new QGridLayout(Frame1);
    // Third-column examples of what each field expects, in the same order as FieldCaptions.
    const QString hints[3] = {u"\"Name Vorname\""_s, u"\"AB12345\""_s, u"\"4711\""_s};
    for (int index = 0; index < 3; ++index) {
        Label1[index] = new QLabel(FieldCaptions[index], Frame1);
        Text1[index] = new QLineEdit(Frame1);
        // Each field accepts at most 16 characters.
        Text1[index]->setMaxLength(16);
        Label2[index] = new QLabel(hints[index], Frame1);
        fields->addWidget(Label1[index], index, 0);
        fields->addWidget(Text1[index], index, 1);
        fields->addWidget(Label2[index], index, 2);
    }

    List1 = new QListWidget(this);
    Label4 = new QLabel(this);
    Command1 = new QPushButton(u"Exit"_s, this);
    Command2 = new QPushButton(u"Delete"_s, this);
    Command3 = new QPushButton(u"New"_s, this);
    Command5 = new QPushButton(u"Save"_s, this);

    auto* buttons = new QHBoxLayout;
    // The buttons appear left to right as New, Save, Delete, Exit, which differs from their member
    // numbering.
    for (QPushButton* button : {Command3, Command5, Command2, Command1}) {
        // The window has no default button: Enter in a field does nothing.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->addWidget(List1);
    layout->addWidget(Label4);

    // Only a click fills the fields; moving the current item with the keyboard leaves them as they
    // are.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

    // The list is filled here, so the dialog is already populated when it is shown.
    Form_Load();
}

void frm_address_administration::Form_Load()
{
    fillList();
}

void frm_address_administration::fillList()
{
    List1->clear();
    // The file name is fetched once for the entries and again for the label.
    List1->addItems(addressBook_.entries(addressFile_()));
    Label4->setText(addressFile_());
}

void frm_address_administration::emptyFields()
{
    for (QLineEdit* field : Text1)
        field->clear();
}

void frm_address_administration::List1_Click()
{
    guarded(prompter_, [this] {
        const QListWidgetItem* item = List1->currentItem();
        // A click that leaves no current item changes nothing.
        if (!item)
            return;
        const QString entry = item->text();
        Text1[0]->setText(entry);
        // Account and telephone are each looked up by the entry's text as listed.
        Text1[1]->setText(addressBook_.account(addressFile_(), entry));
        Text1[2]->setText(addressBook_.telephone(addressFile_(), entry));
    });
}

void frm_address_administration::Command1_Click()
{
    // Exit closes the dialog with accept(); nothing is saved here.
    accept();
}

void frm_address_administration::Command2_Click()
{
    guarded(prompter_, [this] {
        const QListWidgetItem* item = List1->currentItem();
        // A current item that is not selected passes an empty name to remove. The fields are
        // cleared only when remove reports true, and the list is refilled in either case.
        const QString selected = item && item->isSelected() ? item->text() : QString();
        if (addressBook_.remove(addressFile_(), selected))
            emptyFields();
        fillList();
    });
}

void frm_address_administration::Command3_Click()
{
    // New writes nothing; it only clears the fields and puts the cursor in the name field for a
    // later Save.
    emptyFields();
    Text1[0]->setFocus();
}

void frm_address_administration::Command5_Click()
{
    guarded(prompter_, [this] {
        QStringList listed;
        // The names shown in the list are collected in order and handed to save together with the
        // three field texts.
        for (int row = 0; row < List1->count(); ++row)
            listed.append(List1->item(row)->text());
        const AddressBook::SaveResult result =
            addressBook_.save(addressFile_(), {Text1[0]->text(), Text1[1]->text(), Text1[2]->text()}, listed);
        // A focusField of 0, 1 or 2 names the field to focus, and the typed texts stay in place
        // for correction.
        if (result.focusField >= 0) {
            Text1[result.focusField]->setFocus();
            return;
        }
        // When nothing was saved, the fields and the list are left as they are.
        if (!result.saved)
            return;
        emptyFields();
        fillList();
    });
}

}
