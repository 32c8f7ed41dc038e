#pragma once

#include "messenger/AddressBook.h"
#include "messenger/Messenger.h"
#include "messenger/QuickTexts.h"
#include "messenger/Services.h"
#include "messenger/Surroundings.h"
#include "messenger/Telephony.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace munvale {

class RecipientList;
class frm_address_administration;

// Munvale's main window: the message, quick texts, history and recipients.
class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(const Surroundings& surroundings, const Services& services, QWidget* parent = nullptr);
    ~Form1() override;

    QGroupBox* Frame3 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QListWidget* List2 = nullptr;
    std::array<QPushButton*, QuickTexts::Count> Command2{};
    QPushButton* Command1 = nullptr; // send
    QPushButton* Command5 = nullptr; // reachability probe, invisible
    QGroupBox* Frame4 = nullptr;
    RecipientList* List1 = nullptr;
    QPushButton* Command4 = nullptr; // address book
    QCheckBox* Check_fix_selection = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* CTI_Reg = nullptr;

    // The start-up. False when the program is to end.
    bool Form_Load();

    void List1_MouseDown(Qt::MouseButton button);
    void Text1_MouseDown(Qt::MouseButton button);
    void Text1_Change();
    void List2_Click();
    void Check_fix_selection_Click();
    void Command1_Click();
    void Command2_Click(int Index);
    void Command4_Click();
    void Command5_Click();
    void CTI_Reg_Click();

    const Messenger& messenger() const { return messenger_; }

    // The address book window while it is loaded, else null.
    frm_address_administration* addressWindow() const { return addressWindow_.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void labelQuickText(int index);
    void showAddressBook();
    QStringList selectedRecipients() const;
    void setText1(const QString& text);
    void refuseOverflow(qsizetype excess);

    const Surroundings& surroundings_;
    Services services_;
    AddressBook addressBook_;
    Messenger messenger_;
    QuickTexts quickTexts_;
    Telephony telephony_;
    std::unique_ptr<frm_address_administration> addressWindow_;
    bool ended_ = false;
    // The message is being set whole, not changed by the user.
    bool settingText_ = false;
};

}
