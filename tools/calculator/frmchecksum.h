#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit {
class Prompter;
}

namespace quilmar {

// "Berechnung Checksumme": the check character of a vehicle identification
// number or of a coding key. The button of the number's kind reads the input
// box, shows the key as it was read and the check character in the result.
class frmchecksum : public QDialog {
    Q_OBJECT
public:
    explicit frmchecksum(kit::Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* Txt_Eingabefeld = nullptr;
    QLabel* Lbl_Ergebnisfeld = nullptr;
    QPushButton* Cmd_FGNR = nullptr;
    QPushButton* Cmd_GM = nullptr;
    QPushButton* Cmd_SA = nullptr;
    QPushButton* Cmd_VN = nullptr;
    QPushButton* Cmd_Leer = nullptr;
    QPushButton* Cmd_Ende = nullptr;

    void Cmd_FGNR_Click();
    void Cmd_GM_Click();
    void Cmd_SA_Click();
    void Cmd_VN_Click();
    void Cmd_Leer_Click();
    void Cmd_Ende_Click();

private:
    void Calculate(const QString& prefix);

    kit::Prompter& prompter_;
};

}
