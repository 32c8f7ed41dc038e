#pragma once

#include "messenger/AddressBook.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace munvale {

// "Adressen Verwaltung": lists, adds, overwrites and deletes the entries of
// the address book that the main window reads.
class frm_address_administration : public QDialog {
    Q_OBJECT
public:
    // addressFile names the file to read and write at each use.
    frm_address_administration(AddressBook& addressBook, kit::Prompter& prompter, std::function<QString()> addressFile,
        QWidget* parent = nullptr);

    std::array<QLineEdit*, 3> Text1{};
    std::array<QLabel*, 3> Label1{};
    std::array<QLabel*, 3> Label2{};
    QLabel* Label4 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // Exit
    QPushButton* Command2 = nullptr; // Delete
    QPushButton* Command3 = nullptr; // New
    QPushButton* Command5 = nullptr; // Save
    QGroupBox* Frame1 = nullptr;

    void Form_Load();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();

private:
    void fillList();
    void emptyFields();

    AddressBook& addressBook_;
    kit::Prompter& prompter_;
    std::function<QString()> addressFile_;
};

}
