#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

namespace kit {
class FolderDialog;
}

namespace quilmar {

// WDP im "Expert Mode" flashen.: two rows, the data package's folder and the
// ZB folder, each a list with a typed text and a button that adds a folder
// chosen in the folder dialog. The window only collects the folders.
class frm_WDPfEXP : public QDialog {
    Q_OBJECT
public:
    explicit frm_WDPfEXP(kit::FolderDialog& folders, QWidget* parent = nullptr);

    // Row 0 "Ordner des WDP wählen:", row 1 "ZB auswählen:".
    std::array<QComboBox*, 2> Combo1 {};
    std::array<QPushButton*, 2> Command2 {};
    QPushButton* Command1 = nullptr; // "Abbruch"

    // Appends the folder chosen from the row's text on (the text itself when
    // the user cancels) to the row's list.
    void Command2_Click(int index);
    void Command1_Click();

private:
    kit::FolderDialog& folders_;
};

}
